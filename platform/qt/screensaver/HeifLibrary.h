#pragma once

#include <libheif/heif.h>
#include <string>

namespace canvasfall {

// The libheif functions the HEIF and AVIF reader calls, found in the shared library at run time
// instead of linked into the program. Linking it would map libheif and its codecs (HEVC and AV1
// decoders and encoders, some 24 MB) at every start, for the few runs that meet such a picture.
//
// The library is loaded by the first call and kept for the rest of the process, since the
// codecs' threads are not made to be unloaded.
class HeifLibrary {
public:
    // The library as installed (libheif.so.1), loaded by the first call. Safe to call from any
    // thread; the first call waits for the loading, so it belongs on a worker thread.
    static const HeifLibrary& load();

    HeifLibrary(const HeifLibrary&) = delete;
    HeifLibrary& operator=(const HeifLibrary&) = delete;

    // True when the library loaded and every function below was found; otherwise none of them
    // may be called.
    bool loaded() const { return m_problem.empty(); }
    // Why the library cannot be used, with the loader's reason; empty when it can.
    const std::string& problem() const { return m_problem; }

    decltype(&::heif_context_alloc) heif_context_alloc = nullptr;
    decltype(&::heif_context_free) heif_context_free = nullptr;
    decltype(&::heif_context_read_from_reader) heif_context_read_from_reader = nullptr;
    decltype(&::heif_context_get_primary_image_handle) heif_context_get_primary_image_handle
        = nullptr;
    decltype(&::heif_image_handle_release) heif_image_handle_release = nullptr;
    decltype(&::heif_image_handle_get_width) heif_image_handle_get_width = nullptr;
    decltype(&::heif_image_handle_get_height) heif_image_handle_get_height = nullptr;
    decltype(&::heif_image_handle_has_alpha_channel) heif_image_handle_has_alpha_channel = nullptr;
    decltype(&::heif_image_handle_get_luma_bits_per_pixel) heif_image_handle_get_luma_bits_per_pixel
        = nullptr;
    decltype(&::heif_decoding_options_alloc) heif_decoding_options_alloc = nullptr;
    decltype(&::heif_decoding_options_free) heif_decoding_options_free = nullptr;
    decltype(&::heif_decode_image) heif_decode_image = nullptr;
    decltype(&::heif_image_get_plane_readonly) heif_image_get_plane_readonly = nullptr;
    decltype(&::heif_image_get_width) heif_image_get_width = nullptr;
    decltype(&::heif_image_get_height) heif_image_get_height = nullptr;
    decltype(&::heif_image_release) heif_image_release = nullptr;

private:
    explicit HeifLibrary(const char* fileName);

    std::string m_problem;
};

} // namespace canvasfall
