#include "InstanceMutex.h"

#include <windows.h>

namespace canvasfall::win32 {

namespace {

// In the session's own namespace: a screensaver in another user's session is no other instance.
constexpr const wchar_t* MutexName = L"Local\\Canvasfall.Instance";

} // namespace

InstanceMutex::InstanceMutex()
    : m_handle(CreateMutexW(nullptr, FALSE, MutexName))
    , m_anotherInstanceRunning(GetLastError() == ERROR_ALREADY_EXISTS)
{
}

InstanceMutex::~InstanceMutex()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
}

} // namespace canvasfall::win32
