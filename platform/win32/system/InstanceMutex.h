#pragma once

namespace canvasfall::win32 {

// A named mutex of the user's session that tells whether another instance of the program is
// running. Every instance opens it and holds it until it ends, whatever its mode; Windows drops
// it with the last process that holds it, so a crashed instance leaves nothing behind.
class InstanceMutex {
public:
    InstanceMutex();
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    // True when the mutex already existed as this instance opened it.
    bool anotherInstanceRunning() const { return m_anotherInstanceRunning; }

private:
    void* m_handle = nullptr;
    bool m_anotherInstanceRunning = false;
};

} // namespace canvasfall::win32
