/*
 * Creates one tab page as a child dialog from a template and sends its messages to the derived
 * page. create passes the object through CreateDialogParamW, and procedure keeps it in the
 * dialog's DWLP_USER slot at WM_INITDIALOG, then forwards every later message to handle().
 */
#include "SetupPage.h"

#include <uxtheme.h>

namespace canvasfall::win32 {

HWND SetupPage::create(HWND parent, int templateId, HWND tooltips)
{
    // Set before the dialog is created, because WM_INITDIALOG arrives inside CreateDialogParamW
    // and initialize() reads it there.
    m_tooltips = tooltips;
    return CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), parent,
        &SetupPage::procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK SetupPage::procedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<SetupPage*>(lParam);
        SetWindowLongPtrW(page, DWLP_USER, lParam);
        self->m_page = page;
        // The page takes the tab's background where the system draws tabs with a theme.
        EnableThemeDialogTexture(page, ETDT_ENABLETAB);
        self->initialize(self->m_tooltips);
        return FALSE;
    }
    auto* self = reinterpret_cast<SetupPage*>(GetWindowLongPtrW(page, DWLP_USER));
    return self != nullptr ? self->handle(message, wParam, lParam) : FALSE;
}

} // namespace canvasfall::win32
