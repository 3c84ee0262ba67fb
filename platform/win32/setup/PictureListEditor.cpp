/*
 * Shows the picture list kept by PictureListEditing in a list box on the painting page and turns
 * the page's list buttons into editing calls. attach must come first, because it takes the page's
 * handles, loads the list file and fills the box. Each editing call returns the selection to show
 * after a change, or nothing when the list is unchanged. showChange then refills the box and
 * updates the count.
 */
#include "PictureListEditor.h"

#include "DialogControls.h"
#include "SetupIds.h"
#include "platform/win32/system/WideText.h"

#include <algorithm>

namespace canvasfall::win32 {

PictureListEditor::PictureListEditor(PictureListFile file, DialogPrompts& prompts)
    : m_editing(std::move(file), prompts)
{
}

void PictureListEditor::attach(HWND page)
{
    m_page = page;
    m_listBox = GetDlgItem(page, IDC_LIST1);
    m_editing.load();
    showEntries(-1);
    // A list that opens empty shows no count at all until the first change.
    if (count() > 0)
        showCount();
    // Any read failure is reported only after the box is filled, so the page already shows
    // whatever could be read.
    m_editing.tellReadFailure();
}

bool PictureListEditor::command(int id)
{
    // This is -1 when nothing is selected, and the editing calls receive that value unchanged.
    const int selected = static_cast<int>(SendMessageW(m_listBox, LB_GETCURSEL, 0, 0));
    switch (id) {
    case IDC_CMDADD:
        showChange(m_editing.addFiles(selected));
        return true;
    case IDC_CMDADDFOLDER:
        showChange(m_editing.addFolder(selected));
        return true;
    case IDC_CMDEXCLUDEFOLDER:
        showChange(m_editing.excludeFolder(selected));
        return true;
    case IDC_CMDDELETE:
        showChange(m_editing.deleteFile(selected));
        return true;
    case IDC_CMDCLEAR:
        showChange(m_editing.clearAll());
        return true;
    default:
        return false;
    }
}

void PictureListEditor::showChange(std::optional<int> selection)
{
    // An empty result means the list did not change, so the box and the count stay as they are.
    if (!selection)
        return;
    showEntries(*selection);
    showCount();
}

void PictureListEditor::showEntries(int selection)
{
    // Redrawing is turned off while the box is emptied and refilled, and the box is invalidated at
    // the end so it repaints once.
    SendMessageW(m_listBox, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_listBox, LB_RESETCONTENT, 0, 0);
    // The widest entry sets how far the list scrolls sideways.
    int widest = 0;
    const HDC context = GetDC(m_listBox);
    // The list box's own font is selected into the context so that the measured widths match the
    // text the box draws.
    const HGDIOBJ oldFont = SelectObject(
        context, reinterpret_cast<HGDIOBJ>(SendMessageW(m_listBox, WM_GETFONT, 0, 0)));
    for (const std::string& entry : m_editing.list().entries()) {
        const std::wstring text = toWide(entry);
        SendMessageW(m_listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size {};
        GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(context, oldFont);
    ReleaseDC(m_listBox, context);
    // For example, if the widest entry measures 300 pixels, the box scrolls sideways across 308.
    SendMessageW(m_listBox, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
    // A selection of -1 leaves no entry selected.
    SendMessageW(m_listBox, LB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    SendMessageW(m_listBox, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_listBox, nullptr, TRUE);
}

void PictureListEditor::showCount()
{
    const PictureList::CountText text = m_editing.list().countText();
    setItemText(m_page, IDC_LBLNUM, text.number);
    setItemText(m_page, IDC_LBLNUMCAPTION, text.caption);
}

} // namespace canvasfall::win32
