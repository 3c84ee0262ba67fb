#pragma once

#include <pulse/error.h>
#include <pulse/simple.h>
#include <string>

namespace canvasfall {

// The functions of the sound server's simple client library that the player's output calls,
// found at run time. The synthesizer's library already depends on this one, so by the time the
// player opens a sound device it is mapped anyway; loaded here, a start without music still maps
// nothing of it.
//
// Loaded once and kept for the rest of the process, as the synthesizer's library is.
class PulseSimpleLibrary {
public:
    // The library's file name, as the dynamic loader finds it.
    static constexpr const char* DefaultFileName = "libpulse-simple.so.0";

    // The library, loaded by the first call. Safe to call from any thread; the first call waits
    // for the loading, so it belongs on a worker thread.
    static const PulseSimpleLibrary& load();

    PulseSimpleLibrary(const PulseSimpleLibrary&) = delete;
    PulseSimpleLibrary& operator=(const PulseSimpleLibrary&) = delete;

    // True when the library loaded and every function below was found.
    bool loaded() const { return m_problem.empty(); }

    // Why the library cannot be used, with the loader's reason; empty when it can.
    const std::string& problem() const { return m_problem; }

    decltype(&::pa_simple_new) pa_simple_new = nullptr;
    decltype(&::pa_simple_free) pa_simple_free = nullptr;
    decltype(&::pa_simple_write) pa_simple_write = nullptr;
    decltype(&::pa_simple_flush) pa_simple_flush = nullptr;
    decltype(&::pa_simple_get_latency) pa_simple_get_latency = nullptr;
    decltype(&::pa_strerror) pa_strerror = nullptr;

private:
    PulseSimpleLibrary();

    std::string m_problem;
};

} // namespace canvasfall
