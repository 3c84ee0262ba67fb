#pragma once

#include <windows.h>

namespace canvasfall::win32 {

// One tab's page of the dialog: a child dialog from a template of Setup.rc, placed in the tab
// control's display area. The page's messages come to handle().
class SetupPage {
public:
    virtual ~SetupPage() = default;
    SetupPage() = default;
    SetupPage(const SetupPage&) = delete;
    SetupPage& operator=(const SetupPage&) = delete;

    // Creates the page inside parent from the template.
    HWND create(HWND parent, int templateId, HWND tooltips);
    HWND window() const { return m_page; }

protected:
    // Called once the page's controls exist.
    virtual void initialize(HWND tooltips) = 0;
    // What a dialog procedure returns: TRUE when the message was handled.
    virtual INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND m_page = nullptr;

private:
    static INT_PTR CALLBACK procedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_tooltips = nullptr;
};

} // namespace canvasfall::win32
