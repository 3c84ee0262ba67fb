#pragma once

#include <dlfcn.h>
#include <string>
#include <utility>

namespace canvasfall {

// A library of the system loaded when it is first needed rather than linked, so that a run that
// never needs it maps none of it: the synthesizer, the sound server's client, the HEIF decoders.
// Every function is resolved at once, so that a library of the wrong version is refused when it is
// loaded instead of failing in the middle of a song or a picture; and it is loaded local, so that
// its symbols cannot stand in for anyone else's. It is never unloaded: its own threads may still
// run in it while the process ends.
class SharedLibrary {
public:
    // what: how the problem line names the library ("the synthesizer library").
    SharedLibrary(std::string fileName, std::string what)
        : m_fileName(std::move(fileName))
        , m_what(std::move(what))
        , m_handle(dlopen(m_fileName.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_handle) {
            const char* reason = dlerror();
            m_problem = m_what + " could not be loaded (" + (reason ? reason : m_fileName) + ")";
        }
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets function to the library's function of that name, or leaves it null and notes the
    // name as missing. Nothing is looked up in a library that did not load: dlsym would search
    // the whole process instead.
    template <typename Function> void resolve(Function& function, const char* name)
    {
        function = m_handle ? reinterpret_cast<Function>(dlsym(m_handle, name)) : nullptr;
        if (function || !m_handle)
            return;
        m_missing += (m_missing.empty() ? "" : ", ") + std::string(name);
    }

    // Why the library cannot be used, once every function has been resolved; empty when it can.
    std::string problem() const
    {
        if (!m_problem.empty() || m_missing.empty())
            return m_problem;
        return m_what + " " + m_fileName + " lacks " + m_missing;
    }

private:
    std::string m_fileName;
    std::string m_what;
    void* m_handle;
    std::string m_problem;
    std::string m_missing; // the names of the functions not found, comma-separated
};

} // namespace canvasfall
