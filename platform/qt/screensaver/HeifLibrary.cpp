#include "HeifLibrary.h"

#include "platform/qt/system/SharedLibrary.h"

namespace canvasfall {

const HeifLibrary& HeifLibrary::load()
{
    // Never destroyed: a codec's thread may still be in the library while the process ends.
    static const HeifLibrary* const library = new HeifLibrary("libheif.so.1");
    return *library;
}

HeifLibrary::HeifLibrary(const char* fileName)
{
    SharedLibrary library(fileName, "the HEIF library");

    // The member and the symbol are one name, so that they cannot drift apart.
#define CANVASFALL_RESOLVE(function) library.resolve(function, #function)
    CANVASFALL_RESOLVE(heif_context_alloc);
    CANVASFALL_RESOLVE(heif_context_free);
    CANVASFALL_RESOLVE(heif_context_read_from_reader);
    CANVASFALL_RESOLVE(heif_context_get_primary_image_handle);
    CANVASFALL_RESOLVE(heif_image_handle_release);
    CANVASFALL_RESOLVE(heif_image_handle_get_width);
    CANVASFALL_RESOLVE(heif_image_handle_get_height);
    CANVASFALL_RESOLVE(heif_image_handle_has_alpha_channel);
    CANVASFALL_RESOLVE(heif_image_handle_get_luma_bits_per_pixel);
    CANVASFALL_RESOLVE(heif_decoding_options_alloc);
    CANVASFALL_RESOLVE(heif_decoding_options_free);
    CANVASFALL_RESOLVE(heif_decode_image);
    CANVASFALL_RESOLVE(heif_image_get_plane_readonly);
    CANVASFALL_RESOLVE(heif_image_get_width);
    CANVASFALL_RESOLVE(heif_image_get_height);
    CANVASFALL_RESOLVE(heif_image_release);
#undef CANVASFALL_RESOLVE

    m_problem = library.problem();
}

} // namespace canvasfall
