/*
 * Checks the table returned by dialogControls() against itself and against the settings table. It
 * checks that names are unique and can be spoken, that access keys do not clash on a page, and how
 * the song test buttons are named. It also checks that each control's range matches its
 * SettingSpec row, that radio groups cover every value, and how captions with & markers become
 * plain text and access keys. Each test walks the whole table, so a control added to it is checked
 * without a new test.
 */
#include "setup/DialogControls.h"

#include "store/SettingsTable.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace canvasfall {
namespace {

TEST(DialogControls, NamesAreUniqueAndEveryControlHasOneToBeSpoken)
{
    std::set<std::string> names;
    for (const DialogControl& control : dialogControls()) {
        // insert reports false in second when the name was already present, so the streamed name
        // points at the duplicate.
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        // A label whose text the dialog fills in later still needs a name of its own.
        EXPECT_FALSE(control.spokenName().empty()) << control.name;
    }
}

TEST(DialogControls, AccessKeysAreDistinctOnEveryPageWithTheFrame)
{
    // The frame's buttons are reachable from either page, so their keys count on both.
    for (DialogPage page : { DialogPage::PaintingOptions, DialogPage::MusicSettings }) {
        std::map<char, std::string> taken;
        for (const DialogControl& control : dialogControls()) {
            // Controls on the other page are skipped, but Frame controls are counted in both
            // passes.
            if (control.page != page && control.page != DialogPage::Frame)
                continue;
            const char key = control.accessKey();
            // Zero means the caption has no & marker, so such a control can never clash.
            if (key == 0)
                continue;
            // On a clash emplace keeps the first holder, so place->second names the control that
            // took the key first.
            const auto [place, added] = taken.emplace(key, control.name);
            EXPECT_TRUE(added) << "Alt+" << key << ": " << place->second << " and " << control.name;
        }
    }
}

TEST(DialogControls, SongTestsAreNamedByTheirSong)
{
    std::set<std::string> spoken;
    // Songs run from 1 to SongCount inclusive; each has a test button and a box whose settings key
    // must equal songKey for that song.
    for (int song = 1; song <= SongCount; ++song) {
        const DialogControl& test = dialogControl(songTestName(song));
        EXPECT_EQ(test.plainCaption(), "Test MIDI");
        EXPECT_EQ(test.spokenName(), "Test song " + std::to_string(song));
        EXPECT_EQ(dialogControl(songBoxName(song)).key, songKey(song));
    }
}

TEST(DialogControls, EverySettingControlOffersTheTablesRange)
{
    for (const DialogControl& control : dialogControls()) {
        // A control with an empty key is bound to no setting and is skipped.
        if (control.key.empty())
            continue;
        const SettingSpec* row = findSetting(control.key);
        ASSERT_NE(row, nullptr) << control.name;
        EXPECT_EQ(control.maximum, row->maximum) << control.name;
        // Only radio buttons carry a value, which must lie within the row's range; scroll bars and
        // spin boxes must step by more than zero.
        if (control.kind == ControlKind::RadioButton) {
            EXPECT_GE(control.value, row->minimum) << control.name;
            EXPECT_LE(control.value, row->maximum) << control.name;
        }
        if (control.kind == ControlKind::ScrollBar || control.kind == ControlKind::SpinBox) {
            EXPECT_GT(control.singleStep, 0) << control.name;
        }
    }
    // Off is the idle box's tick, so its minutes start at one; the bars take the table's whole.
    EXPECT_EQ(dialogControl("spnIdleMinutes").minimum, 1);
    EXPECT_EQ(dialogControl("hsbMouseS").minimum, findSetting(Key::MouseSen)->minimum);
    EXPECT_EQ(dialogControl("FlatScrollBar1").pageStep, 3000);
    EXPECT_EQ(dialogControl("scrllFilter").pageStep, 50);
}

TEST(DialogControls, EachOptionOfAGroupStandsForItsOwnValue)
{
    for (const char* key : { Key::Paint, Key::BG }) {
        std::set<int> values;
        for (const DialogControl& control : dialogControls()) {
            if (control.kind == ControlKind::RadioButton && control.key == key) {
                EXPECT_TRUE(values.insert(control.value).second) << control.name;
            }
        }
        const SettingSpec* row = findSetting(key);
        // Values that are all distinct and number maximum - minimum + 1 cover the row's whole
        // range; a row from 0 to 3, for example, needs four distinct buttons.
        EXPECT_EQ(int(values.size()), row->maximum - row->minimum + 1) << key;
    }
}

TEST(DialogControl, CaptionMarkersAreReadAsAccessKeys)
{
    // A doubled && is a literal ampersand and no marker, and a trailing & marks nothing; the key
    // is the marked letter in upper case, so 'l' in Fo&lder gives 'L'.
    const struct {
        const char* caption;
        const char* plain;
        char key;
    } cases[] = {
        { "Add Fo&lder", "Add Folder", 'L' },
        { "&about", "about", 'A' },
        { "Salt && Pepper", "Salt & Pepper", 0 },
        { "Salt && &Pepper", "Salt & Pepper", 'P' },
        { "PLAY MUSIC", "PLAY MUSIC", 0 },
        { "ends with &", "ends with &", 0 },
    };
    for (const auto& c : cases) {
        // Only the caption matters here; the remaining fields are left empty.
        DialogControl control { "x", DialogPage::Frame, ControlKind::Button, c.caption, {}, {},
            {} };
        EXPECT_EQ(control.plainCaption(), c.plain) << c.caption;
        EXPECT_EQ(control.accessKey(), c.key) << c.caption;
    }
}

} // namespace
} // namespace canvasfall
