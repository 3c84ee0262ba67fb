#include "PulseSimpleLibrary.h"

#include "platform/qt/system/SharedLibrary.h"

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
    SharedLibrary library(DefaultFileName, "the sound server's library");
    // pa_strerror lives in the library this one links; a lookup through the handle finds it.
#define CANVASFALL_RESOLVE(function) library.resolve(function, #function)
    CANVASFALL_RESOLVE(pa_simple_new);
    CANVASFALL_RESOLVE(pa_simple_free);
    CANVASFALL_RESOLVE(pa_simple_write);
    CANVASFALL_RESOLVE(pa_simple_flush);
    CANVASFALL_RESOLVE(pa_simple_get_latency);
    CANVASFALL_RESOLVE(pa_strerror);
#undef CANVASFALL_RESOLVE
    m_problem = library.problem();
}

} // namespace canvasfall
