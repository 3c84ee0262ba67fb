#include "PulseSimpleLibrary.h"

#include <dlfcn.h>

namespace canvasfall {

const PulseSimpleLibrary& PulseSimpleLibrary::load()
{
    // Never destroyed: the library's own threads may outlive any object of ours while the
    // process ends.
    static const auto* library = new PulseSimpleLibrary;
    return *library;
}

PulseSimpleLibrary::PulseSimpleLibrary()
{
    m_handle = dlopen(DefaultFileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_problem = "the sound server's library could not be loaded ("
            + std::string(reason ? reason : DefaultFileName) + ")";
        return;
    }
    // pa_strerror lives in the library this one links; a lookup through the handle finds it.
#define CANVASFALL_RESOLVE(function) resolve(function, #function)
    CANVASFALL_RESOLVE(pa_simple_new);
    CANVASFALL_RESOLVE(pa_simple_free);
    CANVASFALL_RESOLVE(pa_simple_write);
    CANVASFALL_RESOLVE(pa_simple_flush);
    CANVASFALL_RESOLVE(pa_simple_get_latency);
    CANVASFALL_RESOLVE(pa_strerror);
#undef CANVASFALL_RESOLVE
    if (!m_missing.empty())
        m_problem
            = std::string("the sound server's library ") + DefaultFileName + " lacks " + m_missing;
}

template <typename Function> void PulseSimpleLibrary::resolve(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(m_handle, name));
    if (function)
        return;
    if (!m_missing.empty())
        m_missing += ", ";
    m_missing += name;
}

} // namespace canvasfall
