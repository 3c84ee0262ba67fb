/*
 * Hides the cursor and tells Windows a screensaver runs, then undoes both; the begun flag keeps
 * repeated calls from unbalancing ShowCursor's count.
 */
#include "RunPresence.h"

#include <windows.h>

namespace canvasfall::win32 {

void RunPresence::begin()
{
    if (m_begun)
        return;
    m_begun = true;
    ShowCursor(FALSE);
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SCREENSAVERRUNNING, TRUE, &previous, 0);
}

void RunPresence::end()
{
    if (!m_begun)
        return;
    m_begun = false;
    ShowCursor(TRUE);
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SCREENSAVERRUNNING, FALSE, &previous, 0);
}

} // namespace canvasfall::win32
