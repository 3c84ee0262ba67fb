#pragma once

namespace canvasfall::win32 {

// "/a": the system's own dialog for the screensaver's password, owned by a window of ours that
// is never shown. Windows versions that still have the dialog keep it in mpr.dll; where there is
// none, nothing is shown and the program ends quietly.
class frmEnterPassword {
public:
    // Returns once the person has closed the system's dialog, or at once when there is none.
    static void changePassword();
};

} // namespace canvasfall::win32
