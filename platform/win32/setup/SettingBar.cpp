/*
 * Wraps a dialog scroll bar so that it works in the range and step sizes of its control
 * description. Every position that is set is kept inside that range. scroll turns a WM_HSCROLL
 * request into a new position and returns the position the bar ends up holding.
 */
#include "SettingBar.h"

#include "ControlTexts.h"
#include "setup/DialogControls.h"

#include <algorithm>

namespace canvasfall::win32 {

SettingBar::SettingBar(HWND page, std::string_view name)
    : m_bar(GetDlgItem(page, controlId(name)))
{
    const DialogControl& control = dialogControl(name);
    m_minimum = control.minimum;
    m_maximum = control.maximum;
    m_smallStep = control.singleStep;
    m_largeStep = control.pageStep;
    SetScrollRange(m_bar, SB_CTL, m_minimum, m_maximum, FALSE);
    // A new bar starts at its minimum until load gives it the stored value.
    setValue(m_minimum);
}

int SettingBar::value() const
{
    return GetScrollPos(m_bar, SB_CTL);
}

void SettingBar::setValue(int value)
{
    // std::clamp needs minimum no greater than maximum. With a range of 0..100, a request for 120
    // becomes 100 and a request for -5 becomes 0.
    SetScrollPos(m_bar, SB_CTL, std::clamp(value, m_minimum, m_maximum), TRUE);
}

int SettingBar::scroll(WPARAM request)
{
    int position = value();
    switch (LOWORD(request)) {
    case SB_LINELEFT:
        // A step past either end is pulled back into range by setValue.
        position -= m_smallStep;
        break;
    case SB_LINERIGHT:
        position += m_smallStep;
        break;
    case SB_PAGELEFT:
        position -= m_largeStep;
        break;
    case SB_PAGERIGHT:
        position += m_largeStep;
        break;
    case SB_LEFT:
        position = m_minimum;
        break;
    case SB_RIGHT:
        position = m_maximum;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The message carries 16 bits of position, which holds every range of the table.
        position = HIWORD(request);
        break;
    // SB_ENDSCROLL and any other request leave the position as it is, so setValue writes back the
    // same value.
    default:
        break;
    }
    setValue(position);
    return value();
}

} // namespace canvasfall::win32
