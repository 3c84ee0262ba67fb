/*
 * Maps the setup dialog's control names to their resource ids and puts the shared control table's
 * captions and tooltips on one page's controls. The name map is built once, from a fixed list plus
 * ids counted out from each option range and each song number. applyControlTexts looks up every
 * control of the given page and skips any name with no id, or any id the dialog window lacks.
 */
#include "ControlTexts.h"

#include "DialogControls.h"
#include "SetupIds.h"
#include "platform/win32/system/WideText.h"
#include "setup/DialogControls.h"
#include "store/SettingsTable.h"

#include <algorithm>
#include <map>
#include <string>

namespace canvasfall::win32 {

namespace {

std::map<std::string, int, std::less<>> makeIds()
{
    std::map<std::string, int, std::less<>> ids {
        { "cmdAbout", IDC_CMDABOUT },
        { "cmdWebsite", IDC_CMDWEBSITE },
        { "cmdHelp", IDC_CMDHELP },
        { "cmdOK", IDC_CMDOK },
        { "Frame2", IDC_FRAME2 },
        { "Frame1", IDC_FRAME1 },
        { "lblFilterHeading", IDC_LBLFILTERHEADING },
        { "lblFilter", IDC_LBLFILTER },
        { "scrllFilter", IDC_SCRLLFILTER },
        { "lblFilterLow", IDC_LBLFILTERLOW },
        { "lblFilterHigh", IDC_LBLFILTERHIGH },
        { "lblSpeed", IDC_LBLSPEED },
        { "FlatScrollBar1", IDC_FLATSCROLLBAR1 },
        { "lblSpeedHint", IDC_LBLSPEEDHINT },
        { "chkFit", IDC_CHKFIT },
        { "List1", IDC_LIST1 },
        { "CmdAdd", IDC_CMDADD },
        { "cmdAddFolder", IDC_CMDADDFOLDER },
        { "cmdExcludeFolder", IDC_CMDEXCLUDEFOLDER },
        { "cmdClear", IDC_CMDCLEAR },
        { "CmdDelete", IDC_CMDDELETE },
        { "lblNum", IDC_LBLNUM },
        { "lblNumCaption", IDC_LBLNUMCAPTION },
        { "chkShuffle", IDC_CHKSHUFFLE },
        { "chkAllScreens", IDC_CHKALLSCREENS },
        { "lblMinPictureSize", IDC_LBLMINPICTURESIZE },
        { "spnMinPictureSize", IDC_SPNMINPICTURESIZE },
        { "lblMinPictureSizeUnit", IDC_LBLMINPICTURESIZEUNIT },
        { "chkMusic", IDC_CHKMUSIC },
        { "Command1", IDC_COMMAND1 },
        { "lblWhileRunning", IDC_LBLWHILERUNNING },
        { "lblKeyQ", IDC_LBLKEYQ },
        { "lblKeyN", IDC_LBLKEYN },
        { "lblKeyS", IDC_LBLKEYS },
        { "lblSoundOff", IDC_LBLSOUNDOFF },
        { "cboSoundOff", IDC_CBOSOUNDOFF },
        { "lblSoundOffUnit", IDC_LBLSOUNDOFFUNIT },
        { "Frame6", IDC_FRAME6 },
        { "chkCalendar", IDC_CHKCALENDAR },
        { "lblDelayHeading", IDC_DELAYHEADING },
        { "hsbDelay", IDC_HSBDELAY },
        { "lblDelay", IDC_LBLDELAY },
        { "lblDelayHint", IDC_LBLDELAYHINT },
        { "lblMouseHeading", IDC_MOUSEHEADING },
        { "hsbMouseS", IDC_HSBMOUSES },
        { "lblLightTouch", IDC_LBLLIGHTTOUCH },
        { "txtMouseS", IDC_TXTMOUSES },
        { "lblHeavyTouch", IDC_LBLHEAVYTOUCH },
        { "cmdRestore", IDC_CMDRESTORE },
    };
    // The option buttons and the songs have consecutive numbers in value and song order.
    for (int value = findSetting(Key::Paint)->minimum; value <= findSetting(Key::Paint)->maximum;
         ++value)
        ids.emplace(techniqueName(value), IDC_OPTGO0 + value);
    // Each background value v gets IDC_OPTBG0 + v, so for example value 2 maps to IDC_OPTBG0 + 2.
    for (int value = findSetting(Key::BG)->minimum; value <= findSetting(Key::BG)->maximum; ++value)
        ids.emplace(backgroundName(value), IDC_OPTBG0 + value);
    for (int song = 1; song <= SongCount; ++song) {
        // Songs count from 1 and ids from the 0 id: song 1 gets IDC_CHKMIDI0 and IDC_CMDTEST0.
        ids.emplace(songBoxName(song), IDC_CHKMIDI0 + song - 1);
        ids.emplace(songTestName(song), IDC_CMDTEST0 + song - 1);
    }
    return ids;
}

bool showsItsCaption(ControlKind kind)
{
    // Scroll bars, spin boxes, combo and list boxes and value fields get no window text from their
    // caption; every other kind does.
    switch (kind) {
    case ControlKind::ScrollBar:
    case ControlKind::SpinBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::ValueField:
        return false;
    default:
        return true;
    }
}

} // namespace

int controlId(std::string_view name)
{
    // Built on the first call and kept for the program's life; C++ makes this first initialisation
    // happen once even across threads.
    static const std::map<std::string, int, std::less<>> ids = makeIds();
    // std::less<> lets the string_view be looked up without making a std::string.
    const auto found = ids.find(name);
    // 0 marks an unknown name; applyControlTexts treats it as no control.
    return found == ids.end() ? 0 : found->second;
}

void applyControlTexts(HWND window, DialogPage page, HWND tooltips)
{
    for (const DialogControl& control : dialogControls()) {
        // Controls of other pages get 0 and are skipped as unknown names are.
        const int id = control.page == page ? controlId(control.name) : 0;
        // GetDlgItem gives null when this dialog has no control with the id, which also skips it.
        const HWND item = id != 0 ? GetDlgItem(window, id) : nullptr;
        if (item == nullptr)
            continue;
        if (showsItsCaption(control.kind))
            SetWindowTextW(item, toWide(control.caption).c_str());
        if (!control.tooltip.empty())
            addTooltip(tooltips, item, control.tooltip);
    }
}

} // namespace canvasfall::win32
