#pragma once

namespace canvasfall::win32 {

// What a full-screen run changes in the system while it runs: the cursor is hidden, and Windows
// is told that a screensaver runs. Both come back when the run ends, or when this object goes.
class RunPresence {
public:
    RunPresence() = default;
    ~RunPresence() { end(); }
    RunPresence(const RunPresence&) = delete;
    RunPresence& operator=(const RunPresence&) = delete;

    void begin();
    void end();

private:
    bool m_begun = false;
};

} // namespace canvasfall::win32
