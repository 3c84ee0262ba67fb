#include "HeifLibrary.h"

#include <dlfcn.h>

namespace canvasfall {

const HeifLibrary& HeifLibrary::load()
{
    // Never destroyed: a codec's thread may still be in the library while the process ends.
    static const HeifLibrary* const library = new HeifLibrary("libheif.so.1");
    return *library;
}

HeifLibrary::HeifLibrary(const char* fileName)
{
    // Every function is resolved now rather than on its first call, so a library of the wrong
    // version is refused here instead of failing in the middle of a picture. Local, so that its
    // symbols (and its codecs') cannot stand in for anyone else's.
    m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_problem = "the HEIF library could not be loaded ("
            + std::string(reason ? reason : fileName) + ")";
        return;
    }

    // The member and the symbol are one name, so that they cannot drift apart.
#define CANVASFALL_RESOLVE(function) resolve(function, #function)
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

    if (!m_missing.empty())
        m_problem = std::string("the HEIF library ") + fileName + " lacks " + m_missing;
}

template <typename Function> void HeifLibrary::resolve(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(m_handle, name));
    if (function)
        return;
    if (!m_missing.empty())
        m_missing += ", ";
    m_missing += name;
}

} // namespace canvasfall
