/*
 * Drives the real settings dialog through SetupFixture with Qt Test: each case opens the dialog on
 * a temporary store, acts on controls found by object name with clicks, slider actions, drags or
 * keys, then compares stored keys and shown texts. The snapshot and shown helpers turn the store
 * and the widgets into comparable text, so a test can prove that exactly one key changed and what
 * the control then shows. MessageBoxAnswerer catches and answers the message boxes the dialog
 * raises. Writes are made to fail with FileSizeLimit or with a plain file where the config folder
 * belongs.
 */
#include "FileSizeLimit.h"
#include "MessageBoxAnswerer.h"
#include "SetupFixture.h"
#include "store/SettingsTable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace canvasfall;

// Each private slot is a Qt Test function; a slot ending in _data fills the table of rows, and the
// slot of the same name runs once for each row.
class SettingsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void eachControlWritesItsKeyAtOnce_data();
    void eachControlWritesItsKeyAtOnce();
    void loadingShowsStoredValuesWithoutWriting_data();
    void loadingShowsStoredValuesWithoutWriting();
    void freshStoreGetsTheFirstRunValues();
    void soundOffBoxShowsOnlyWhatIsStored();
    void restoreLeavesSoundOffFitAndTheListAlone();
    void closeAsksOnlyWhenTheListIsEmpty_data();
    void closeAsksOnlyWhenTheListIsEmpty();
    void songTestsPlayTheirOwnSong();
    void songTestWithoutSoundSaysWhy();
    void webButtonsOpenOnlyWebAddresses_data();
    void webButtonsOpenOnlyWebAddresses();
    void helpOpensTheInstalledGuideOnly();
    void aboutNamesProductAndVersion();
    void failedSettingWriteIsShown();
    void settingThatCouldNotBeSavedShowsWhatIsStored_data();
    void settingThatCouldNotBeSavedShowsWhatIsStored();
    void failedFirstRunWriteIsShownOnceOpen();
    void everyControlIsNamedAndAccessKeysAreDistinctPerPage();
};

namespace {

// How a table row acts on its control: a mouse click on a button, a slider action triggered on a
// scroll bar, a drag with the thumb held down, or one key press.
enum class Action { Click, Step, Drag, Key };

} // namespace

// Registers Action with Qt's meta-type system so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Action)

namespace {

// Every stored key with its text, missing keys as "<missing>".
QMap<QString, QString> snapshot(const SetupFixture& fixture)
{
    // Keys come from the settings table plus the keys the table does not hold, so a change to any
    // of them shows as a difference between two snapshots.
    QMap<QString, QString> values;
    QStringList keys;
    for (const SettingSpec& row : settingsTable())
        keys.append(QLatin1String(row.key));
    // These keys are not in the settings table; a fresh store lacks them, as
    // freshStoreGetsTheFirstRunValues checks.
    for (const char* later :
        { Key::SoundOff, Key::Fit, Key::Shuffle, Key::AllScreens, Key::MinPictureSize })
        keys.append(QLatin1String(later));
    // A missing key reads as the <missing> marker, so creating a key differs from a key that
    // already holds an empty value.
    for (const QString& key : keys)
        values[key] = fixture.stored(key, QStringLiteral("<missing>"));
    return values;
}

// What a control shows, as text: a label's or edit field's text, a box's current text, a bar's
// value, or "checked" / "unchecked".
QString shown(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* bar = qobject_cast<QScrollBar*>(widget))
        return QString::number(bar->value());
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        return QString::number(spin->value());
    // Radio buttons and check boxes both end up here and report their checked state.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    // Any other widget gives a marker that matches no expected value, so a row naming the wrong
    // kind of control fails its comparison.
    return QStringLiteral("<unknown control>");
}

// Aims 6 pixels in from the left edge and half the height down, so the press lands on the
// indicator however wide the control is.
void clickIndicator(QAbstractButton* button)
{
    // A click far right of a check box's indicator and caption is ignored.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

// Each row names a control, how to act on it and an argument (a slider action, a drag position or
// a key), then the one key and text the action must write, and optionally a control and the text
// it must show afterwards; an empty display column skips that check.
void SettingsDialogTest::eachControlWritesItsKeyAtOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("displayed");

    // The store starts with the first-run values and no SoundOff (shown as 1 minute).
    const int singleAdd = QAbstractSlider::SliderSingleStepAdd;
    const int singleSub = QAbstractSlider::SliderSingleStepSub;
    const int pageAdd = QAbstractSlider::SliderPageStepAdd;
    const int pageSub = QAbstractSlider::SliderPageStepSub;
    // The first-run store selects OptGo1 and OptBG1, so clicking another radio button writes that
    // button's number to Paint or BG.
    QTest::newRow("Full Color") << "OptGo0" << Action::Click << 0 << "Paint"
                                << "0"
                                << ""
                                << "";
    QTest::newRow("Dark to Light") << "OptGo4" << Action::Click << 0 << "Paint"
                                   << "4"
                                   << ""
                                   << "";
    QTest::newRow("White") << "OptBG0" << Action::Click << 0 << "BG"
                           << "0"
                           << ""
                           << "";
    QTest::newRow("Gray") << "OptBG2" << Action::Click << 0 << "BG"
                          << "2"
                          << ""
                          << "";
    // Filter starts at 100: one single step up writes 101 and one page step down writes 50, so the
    // page step is 50.
    QTest::newRow("filter step") << "scrllFilter" << Action::Step << singleAdd << "Filter"
                                 << "101"
                                 << "lblFilter"
                                 << "101";
    QTest::newRow("filter page") << "scrllFilter" << Action::Step << pageSub << "Filter"
                                 << "50"
                                 << "lblFilter"
                                 << "50";
    QTest::newRow("filter dragged to 0") << "scrllFilter" << Action::Drag << 0 << "Filter"
                                         << "0"
                                         << "lblFilter"
                                         << "0";
    // From the first-run speed, a page step up lands on 27080 and the left arrow one below at
    // 24079; the label shows a whole percent of 30000, 90% and 80%, and a drag to 600 shows 2%.
    QTest::newRow("speed page") << "FlatScrollBar1" << Action::Step << pageAdd << "Speed"
                                << "27080"
                                << "lblSpeed"
                                << "Speed 90%";
    QTest::newRow("speed left arrow")
        << "FlatScrollBar1" << Action::Key << int(Qt::Key_Left) << "Speed"
        << "24079"
        << "lblSpeed"
        << "Speed 80%";
    QTest::newRow("speed dragged to 600") << "FlatScrollBar1" << Action::Drag << 600 << "Speed"
                                          << "600"
                                          << "lblSpeed"
                                          << "Speed 2%";
    // Delay starts at 5 seconds, so one single step writes 6; a drag reaches 300, the top the
    // loading rows clamp to.
    QTest::newRow("delay step") << "hsbDelay" << Action::Step << singleAdd << "Delay"
                                << "6"
                                << "lblDelay"
                                << "6 seconds";
    QTest::newRow("delay dragged to 300") << "hsbDelay" << Action::Drag << 300 << "Delay"
                                          << "300"
                                          << "lblDelay"
                                          << "300 seconds";
    // Mouse sensitivity starts at 4: a single step down writes 3, the right arrow writes 5, and
    // the field txtMouseS echoes the value.
    QTest::newRow("mouse step") << "hsbMouseS" << Action::Step << singleSub << "MouseSen"
                                << "3"
                                << "txtMouseS"
                                << "3";
    QTest::newRow("mouse right arrow")
        << "hsbMouseS" << Action::Key << int(Qt::Key_Right) << "MouseSen"
        << "5"
        << "txtMouseS"
        << "5";
    // These song boxes and Music start checked, so a click writes 0; box chkMidiN writes key
    // MIDI(N+1), as chkMidi4 writes MIDI5.
    QTest::newRow("music") << "chkMusic" << Action::Click << 0 << "Music"
                           << "0"
                           << ""
                           << "";
    QTest::newRow("song 1") << "chkMidi0" << Action::Click << 0 << "MIDI1"
                            << "0"
                            << ""
                            << "";
    QTest::newRow("song 5") << "chkMidi4" << Action::Click << 0 << "MIDI5"
                            << "0"
                            << ""
                            << "";
    QTest::newRow("song 10") << "chkMidi9" << Action::Click << 0 << "MIDI10"
                             << "0"
                             << ""
                             << "";
    // Calendar and Shuffle start unchecked, so a click writes 1; Shuffle is missing at first, so
    // the click also creates the key.
    QTest::newRow("calendar") << "chkCalendar" << Action::Click << 0 << "Calendar"
                              << "1"
                              << ""
                              << "";
    QTest::newRow("shuffle") << "chkShuffle" << Action::Click << 0 << "Shuffle"
                             << "1"
                             << ""
                             << "";
    // AllScreens and Fit are missing but show checked, so a click writes 0 and creates the key.
    QTest::newRow("every monitor") << "chkAllScreens" << Action::Click << 0 << "AllScreens"
                                   << "0"
                                   << ""
                                   << "";
    QTest::newRow("fit") << "chkFit" << Action::Click << 0 << "Fit"
                         << "0"
                         << ""
                         << "";
    // The box steps by 50 pixels from the 200 a missing key reads as.
    QTest::newRow("smallest picture up")
        << "spnMinPictureSize" << Action::Key << int(Qt::Key_Up) << "MinPictureSize"
        << "250"
        << "spnMinPictureSize"
        << "250";
    // The box starts on 1 with Never directly above it: Up moves to Never, stored as 0, and Down
    // moves to the next entry, 2.
    QTest::newRow("sound off Never")
        << "cboSoundOff" << Action::Key << int(Qt::Key_Up) << "SoundOff"
        << "0"
        << "cboSoundOff"
        << "Never";
    QTest::newRow("sound off 2") << "cboSoundOff" << Action::Key << int(Qt::Key_Down) << "SoundOff"
                                 << "2"
                                 << "cboSoundOff"
                                 << "2";
}

void SettingsDialogTest::eachControlWritesItsKeyAtOnce()
{
    QFETCH(QString, control);
    QFETCH(Action, action);
    QFETCH(int, argument);
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(QString, display);
    QFETCH(QString, displayed);

    SetupFixture fixture;
    fixture.open();
    // Every row's control must exist, or the casts below would have nothing to act on.
    auto* widget = fixture.find<QWidget>(control);
    QVERIFY(widget);
    // The expected snapshot is the current one with only the row's key replaced, so the final
    // comparison fails if the action writes any other key, or writes nothing.
    QMap<QString, QString> expected = snapshot(fixture);
    expected[key] = written;

    switch (action) {
    case Action::Click:
        // Click rows must name a button and Step and Drag rows a scroll bar, since the cast result
        // is used without a check.
        clickIndicator(qobject_cast<QAbstractButton*>(widget));
        break;
    case Action::Step:
        qobject_cast<QScrollBar*>(widget)->triggerAction(
            static_cast<QAbstractSlider::SliderAction>(argument));
        break;
    case Action::Drag: {
        auto* bar = qobject_cast<QScrollBar*>(widget);
        // While the slider is down, setSliderPosition moves the thumb as a drag would; the check
        // before the release proves the key is written during the drag, not only when the thumb is
        // let go.
        bar->setSliderDown(true);
        bar->setSliderPosition(argument);
        // Written while the thumb is still held.
        QCOMPARE(fixture.stored(key), written);
        bar->setSliderDown(false);
        break;
    }
    case Action::Key:
        // The key goes straight to the named widget, whether or not it has focus.
        QTest::keyClick(widget, static_cast<Qt::Key>(argument));
        break;
    }

    QCOMPARE(snapshot(fixture), expected);
    // Rows with an empty display column check only the store.
    if (!display.isEmpty())
        QCOMPARE(shown(fixture.find<QWidget>(display)), displayed);
}

void SettingsDialogTest::loadingShowsStoredValuesWithoutWriting_data()
{
    // Each row stores its lines next to SetReg=2 and expects one control's text; the rows cover
    // clamping into range, text that is not a number, and keys whose case differs from the
    // dialog's.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("displayed");

    // The label shows a whole percent of 30000 and never below 1%: 1, 299 and 300 show 1%, 600
    // shows 2%, 24080 shows 80% and 30000 shows 100%.
    QTest::newRow("speed 1") << QStringList { "Speed=1" } << "lblSpeed"
                             << "Speed 1%";
    QTest::newRow("speed 299") << QStringList { "Speed=299" } << "lblSpeed"
                               << "Speed 1%";
    QTest::newRow("speed 300") << QStringList { "Speed=300" } << "lblSpeed"
                               << "Speed 1%";
    QTest::newRow("speed 600") << QStringList { "Speed=600" } << "lblSpeed"
                               << "Speed 2%";
    QTest::newRow("speed 24080") << QStringList { "Speed=24080" } << "lblSpeed"
                                 << "Speed 80%";
    QTest::newRow("speed 30000") << QStringList { "Speed=30000" } << "lblSpeed"
                                 << "Speed 100%";
    QTest::newRow("speed 30000 on the bar") << QStringList { "Speed=30000" } << "FlatScrollBar1"
                                            << "30000";
    // Text that is not a number puts the bar at 1, and a negative speed shows 1% as well.
    QTest::newRow("speed not a number") << QStringList { "Speed=fast" } << "FlatScrollBar1"
                                        << "1";
    QTest::newRow("speed below range") << QStringList { "Speed=-40" } << "lblSpeed"
                                       << "Speed 1%";
    QTest::newRow("sound off 0") << QStringList { "SoundOff=0" } << "cboSoundOff"
                                 << "Never";
    QTest::newRow("sound off missing") << QStringList {} << "cboSoundOff"
                                       << "1";
    QTest::newRow("sound off not a number") << QStringList { "SoundOff=soon" } << "cboSoundOff"
                                            << "Never";
    QTest::newRow("sound off negative") << QStringList { "SoundOff=-5" } << "cboSoundOff"
                                        << "Never";
    QTest::newRow("sound off 45") << QStringList { "SoundOff=45" } << "cboSoundOff"
                                  << "45";
    QTest::newRow("sound off outside the list") << QStringList { "SoundOff=7" } << "cboSoundOff"
                                                << "7";
    // Mouse sensitivity is clamped into 2 to 20; because SetReg=2 skips the first-run values, a
    // missing key shows the 2 the dialog reads it as, not the 4 a fresh store gets.
    QTest::newRow("mouse 2") << QStringList { "MouseSen=2" } << "txtMouseS"
                             << "2";
    QTest::newRow("mouse 1") << QStringList { "MouseSen=1" } << "txtMouseS"
                             << "2";
    QTest::newRow("mouse missing") << QStringList {} << "hsbMouseS"
                                   << "2";
    QTest::newRow("mouse 99") << QStringList { "MouseSen=99" } << "txtMouseS"
                              << "20";
    // Delay is clamped into 1 to 300 seconds, and a missing key reads as 1.
    QTest::newRow("delay 1") << QStringList { "Delay=1" } << "lblDelay"
                             << "1 seconds";
    QTest::newRow("delay missing") << QStringList {} << "lblDelay"
                                   << "1 seconds";
    QTest::newRow("delay 1000") << QStringList { "Delay=1000" } << "lblDelay"
                                << "300 seconds";
    QTest::newRow("filter 0") << QStringList { "Filter=0" } << "lblFilter"
                              << "0";
    // 1e2 is not read as 100; it shows 1.
    QTest::newRow("filter not a number") << QStringList { "Filter=1e2" } << "lblFilter"
                                         << "1";
    // Paint selects the OptGo button of the same number; 9 lands on the highest, OptGo4, and a
    // missing key selects OptGo1.
    QTest::newRow("technique 3") << QStringList { "Paint=3" } << "OptGo3"
                                 << "checked";
    QTest::newRow("technique 9") << QStringList { "Paint=9" } << "OptGo4"
                                 << "checked";
    QTest::newRow("technique missing") << QStringList {} << "OptGo1"
                                       << "checked";
    QTest::newRow("background 0") << QStringList { "BG=0" } << "OptBG0"
                                  << "checked";
    // Keys are found whatever their case: midi5 is read for the fifth song box, shuffle for
    // Shuffle.
    QTest::newRow("song 5 off, read as Midi5") << QStringList { "midi5=0" } << "chkMidi4"
                                               << "unchecked";
    QTest::newRow("song 10 on") << QStringList { "MIDI10=1" } << "chkMidi9"
                                << "checked";
    // Any nonzero number checks a box, as Calendar=7 does.
    QTest::newRow("calendar 7") << QStringList { "Calendar=7" } << "chkCalendar"
                                << "checked";
    QTest::newRow("music 0") << QStringList { "Music=0" } << "chkMusic"
                             << "unchecked";
    QTest::newRow("shuffle missing") << QStringList {} << "chkShuffle"
                                     << "unchecked";
    QTest::newRow("shuffle 1") << QStringList { "shuffle=1" } << "chkShuffle"
                               << "checked";
    // AllScreens and Fit show checked when missing, Shuffle unchecked; MinPictureSize shows 200
    // when missing, keeps 0, and is capped at 2000.
    QTest::newRow("every monitor missing") << QStringList {} << "chkAllScreens"
                                           << "checked";
    QTest::newRow("every monitor 0") << QStringList { "AllScreens=0" } << "chkAllScreens"
                                     << "unchecked";
    QTest::newRow("smallest picture missing") << QStringList {} << "spnMinPictureSize"
                                              << "200";
    QTest::newRow("smallest picture 0") << QStringList { "MinPictureSize=0" } << "spnMinPictureSize"
                                        << "0";
    QTest::newRow("smallest picture beyond range")
        << QStringList { "MinPictureSize=9999" } << "spnMinPictureSize"
        << "2000";
    QTest::newRow("fit missing") << QStringList {} << "chkFit"
                                 << "checked";
    QTest::newRow("fit 0") << QStringList { "Fit=0" } << "chkFit"
                           << "unchecked";
}

void SettingsDialogTest::loadingShowsStoredValuesWithoutWriting()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, control);
    QFETCH(QString, displayed);

    SetupFixture fixture;
    // The first-run values are in place, so the dialog has nothing of its own to write.
    fixture.storeSettings(QStringList { QStringLiteral("SetReg=2") } + stored);
    // Any write replaces the file, so even writing back the same text gives it a new time.
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(12, 0));
    // The time is set after storeSettings has written, so any later change to it can only come
    // from the dialog.
    QFile storeFile(fixture.storePath());
    QVERIFY(storeFile.open(QIODevice::ReadWrite));
    QVERIFY(storeFile.setFileTime(longAgo, QFileDevice::FileModificationTime));
    storeFile.close();

    fixture.open();
    QVERIFY(fixture.find<QWidget>(control));
    QCOMPARE(shown(fixture.find<QWidget>(control)), displayed);
    // An unchanged modification time proves that opening wrote nothing, not even the same text.
    QCOMPARE(QFileInfo(fixture.storePath()).lastModified(), longAgo);
}

void SettingsDialogTest::freshStoreGetsTheFirstRunValues()
{
    SetupFixture fixture;
    fixture.open();

    // Each settings-table key holds its first-run text, while the later keys stay absent and their
    // controls show the value read for a missing key.
    for (const SettingSpec& row : settingsTable())
        QCOMPARE(fixture.stored(row.key), QLatin1String(row.firstRunValue));
    for (const char* later :
        { Key::SoundOff, Key::Fit, Key::Shuffle, Key::AllScreens, Key::MinPictureSize })
        QVERIFY2(!fixture.store.contains(later), later);
    QCOMPARE(shown(fixture.find<QWidget>("chkFit")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("lblSpeed")), "Speed 80%");
    QCOMPARE(shown(fixture.find<QWidget>("OptGo1")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("chkCalendar")), "unchecked");
    QCOMPARE(shown(fixture.find<QWidget>("txtMouseS")), "4");
    // The screensaver reads a missing SoundOff as one minute.
    QCOMPARE(shown(fixture.find<QWidget>("cboSoundOff")), "1");
}

void SettingsDialogTest::soundOffBoxShowsOnlyWhatIsStored()
{
    SetupFixture fixture;
    fixture.storeSettings({ "SetReg=2", "SoundOff=30" });
    fixture.open();
    auto* box = fixture.find<QComboBox>("cboSoundOff");
    QVERIFY(box);
    // A box that is not editable cannot hold typed text the store lacks; with 30 stored it holds
    // 20 entries.
    QVERIFY(!box->isEditable());
    QCOMPARE(box->count(), 20);

    // Whatever the keys do to the box, the store holds what it shows.
    box->setFocus();
    // Typed keys search the entries by their start; waiting past the keyboard input interval makes
    // each string begin a new search instead of extending the last.
    for (const auto& keys : { QString("4"), QString("45"), QString("N"), QString("1") }) {
        QTest::keyClicks(box, keys);
        QTest::qWait(QApplication::keyboardInputInterval() + 1);
        const QString stored = fixture.stored("SoundOff");
        // The store keeps 0 where the box shows Never, so the stored text is mapped before
        // comparing.
        QCOMPARE(stored == "0" ? QString("Never") : stored, box->currentText());
    }
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(fixture.stored("SoundOff"), box->currentText());

    // Reopened, the box shows what was last picked.
    const QString picked = box->currentText();
    // Opening again on the same fixture rereads the store, so the box's text now comes from what
    // was written.
    fixture.open();
    QCOMPARE(shown(fixture.find<QWidget>("cboSoundOff")), picked);
}

void SettingsDialogTest::restoreLeavesSoundOffFitAndTheListAlone()
{
    SetupFixture fixture;
    // The stored values are set apart from what restore gives, so its effect on each key shows.
    fixture.storeSettings(
        { "SetReg=2", "Speed=5", "MouseSen=10", "Paint=4", "BG=2", "Calendar=1", "MIDI3=0",
            "Music=0", "SoundOff=30", "Fit=0", "Shuffle=1", "AllScreens=0", "MinPictureSize=0" });
    QVERIFY(fixture.writeList({ "/pictures/a.jpg", "/pictures/b.jpg" }));
    const QByteArray list = SetupFixture::fileContent(fixture.listFile());
    fixture.open();

    MessageBoxAnswerer answerer;
    // Restore confirms with a single message box, which the answerer catches and closes.
    QTest::mouseClick(fixture.find<QWidget>("cmdRestore"), Qt::LeftButton);

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].title, "Orvanta Canvasfall");
    QCOMPARE(answerer.messages()[0].text, "Settings have been restored");
    // Restore writes the first-run text of every settings-table key but keeps the five later keys
    // and the picture list file byte for byte.
    for (const SettingSpec& row : settingsTable())
        QCOMPARE(fixture.stored(row.key), QLatin1String(row.firstRunValue));
    QCOMPARE(fixture.stored("SoundOff"), "30");
    QCOMPARE(fixture.stored("Shuffle"), "1");
    QCOMPARE(fixture.stored("AllScreens"), "0");
    QCOMPARE(fixture.stored("Fit"), "0");
    QCOMPARE(fixture.stored("MinPictureSize"), "0");
    QCOMPARE(SetupFixture::fileContent(fixture.listFile()), list);

    // The controls show the restored values at once, without reopening the dialog.
    QCOMPARE(shown(fixture.find<QWidget>("OptGo1")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("OptBG1")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("lblFilter")), "100");
    QCOMPARE(shown(fixture.find<QWidget>("lblSpeed")), "Speed 80%");
    QCOMPARE(shown(fixture.find<QWidget>("lblDelay")), "5 seconds");
    QCOMPARE(shown(fixture.find<QWidget>("txtMouseS")), "4");
    QCOMPARE(shown(fixture.find<QWidget>("chkMusic")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("chkMidi2")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("chkCalendar")), "unchecked");
    QCOMPARE(shown(fixture.find<QWidget>("cboSoundOff")), "30");
    QCOMPARE(shown(fixture.find<QWidget>("chkShuffle")), "checked");
    QCOMPARE(shown(fixture.find<QWidget>("chkAllScreens")), "unchecked");
    QCOMPARE(shown(fixture.find<QWidget>("chkFit")), "unchecked");
    QCOMPARE(fixture.find<QListWidget>("List1")->count(), 2);
}

void SettingsDialogTest::closeAsksOnlyWhenTheListIsEmpty_data()
{
    // For each way of closing, an empty list asks and a No keeps the dialog open, a Yes closes it,
    // and a list with one picture closes without asking.
    QTest::addColumn<QString>("route"); // "Close", "Escape" or "window" (its close button)
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    for (const char* route : { "Close", "Escape", "window" }) {
        const QString name = QString::fromLatin1(route);
        QTest::addRow("%s, empty, answered No", route)
            << name << QStringList {} << QMessageBox::No << true << false;
        QTest::addRow("%s, empty, answered Yes", route)
            << name << QStringList {} << QMessageBox::Yes << true << true;
        QTest::addRow("%s, one picture", route)
            << name << QStringList { "/pictures/a.jpg" } << QMessageBox::No << false << true;
    }
}

void SettingsDialogTest::closeAsksOnlyWhenTheListIsEmpty()
{
    QFETCH(QString, route);
    QFETCH(QStringList, pictures);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);

    SetupFixture fixture;
    QVERIFY(fixture.writeList(pictures));
    Setup& dialog = fixture.open();
    // The dialog must be shown before the key and close events are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QByteArray settings = fixture.storeContent();

    // The answerer gives the row's answer to the warning, if one appears.
    MessageBoxAnswerer answerer({ answer });
    if (route == "Close")
        QTest::mouseClick(fixture.find<QWidget>("cmdOK"), Qt::LeftButton);
    else if (route == "Escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();

    if (asked) {
        QCOMPARE(answerer.messages().size(), 1);
        QCOMPARE(answerer.messages()[0].title, "No File Warning");
        QCOMPARE(answerer.messages()[0].text,
            "There are no pictures in the list. This will create an error!  Do you wish to close "
            "anyway?");
    } else {
        QVERIFY(answerer.messages().isEmpty());
    }
    // The dialog is visible exactly when the row expects it not to have closed.
    QCOMPARE(dialog.isVisible(), !closed);
    if (closed)
        QCOMPARE(dialog.result(), int(route == "Close" ? QDialog::Accepted : QDialog::Rejected));
    // Closing by any route leaves the settings file exactly as it was.
    QCOMPARE(fixture.storeContent(), settings);
}

void SettingsDialogTest::songTestWithoutSoundSaysWhy()
{
    SetupFixture fixture;
    fixture.open();
    auto* line = fixture.find<QLabel>("lblSoundProblem");
    QVERIFY(line);
    QTest::mouseClick(fixture.find<QWidget>("cmdTest0"), Qt::LeftButton);
    // Right after the click the player has reported no silence, so the line stays hidden.
    QVERIFY(line->isHidden());

    // The player finds out a moment after the first song is asked for, on its own thread.
    fixture.player.silence = "no sound device could be opened (alsa: <b>no card</b>)";
    // QTRY_VERIFY keeps processing events until the dialog has asked the player again and shown
    // the reason.
    QTRY_VERIFY(!line->isHidden());
    QCOMPARE(line->text(),
        "No sound can be made: no sound device could be opened (alsa: <b>no "
        "card</b>).");
    // As plain text the reason's markup is shown literally, which is why the expected text keeps
    // its tags.
    QCOMPARE(line->textFormat(), Qt::PlainText);
    // The song is still handed to the player once, even though it cannot sound.
    QCOMPARE(fixture.player.played, QStringList({ fixture.songFile(1) }));
}

void SettingsDialogTest::songTestsPlayTheirOwnSong()
{
    SetupFixture fixture;
    fixture.open();

    QTest::mouseClick(fixture.find<QWidget>("cmdTest0"), Qt::LeftButton);
    QTest::mouseClick(fixture.find<QWidget>("cmdTest9"), Qt::LeftButton);
    QTest::mouseClick(fixture.find<QWidget>("Command1"), Qt::LeftButton);

    // cmdTest0 and cmdTest9 play songs 1 and 10 in order, and the Command1 click is the one stop
    // counted; the file for song 10 must end in 10.mid.
    QCOMPARE(fixture.player.played, QStringList({ fixture.songFile(1), fixture.songFile(10) }));
    QVERIFY(fixture.player.played[1].endsWith("/10.mid"));
    QCOMPARE(fixture.player.stops, 1);
}

void SettingsDialogTest::webButtonsOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QStringList>("stored");
    // Rows with an empty opened column expect a refusal with a message containing said.
    QTest::addColumn<QString>("opened"); // empty: refused
    QTest::addColumn<QString>("said"); // a part of the message shown instead

    // Only http and https addresses with a host are opened; a missing or blank setting, other
    // schemes and bare paths each give one message instead.
    QTest::newRow("nothing stored") << QStringList {} << ""
                                    << "No web site address is set";
    QTest::newRow("blank setting") << QStringList { "WebsiteUrl=  " } << ""
                                   << "No web site address is set";
    QTest::newRow("https") << QStringList { "WebsiteUrl=https://pictures.example.net/" }
                           << "https://pictures.example.net/"
                           << "";
    QTest::newRow("http") << QStringList { "WebsiteUrl=http://example.com/faq" }
                          << "http://example.com/faq"
                          << "";
    QTest::newRow("a local program") << QStringList { "WebsiteUrl=file:///usr/bin/xterm" } << ""
                                     << "only web addresses";
    QTest::newRow("a bare path") << QStringList { "WebsiteUrl=/usr/bin/xterm" } << ""
                                 << "only web addresses";
    QTest::newRow("javascript") << QStringList { "WebsiteUrl=javascript:alert(1)" } << ""
                                << "only web addresses";
    QTest::newRow("ftp") << QStringList { "WebsiteUrl=ftp://example.com/" } << ""
                         << "only web addresses";
    QTest::newRow("no host") << QStringList { "WebsiteUrl=http://" } << ""
                             << "only web addresses";
}

void SettingsDialogTest::webButtonsOpenOnlyWebAddresses()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, opened);
    QFETCH(QString, said);

    SetupFixture fixture;
    fixture.storeSettings(stored);
    Setup& dialog = fixture.open();

    MessageBoxAnswerer answerer;
    QTest::mouseClick(fixture.find<QWidget>("cmdWebsite"), Qt::LeftButton);

    if (opened.isEmpty()) {
        // fixture.opened records each address the dialog passed on to be opened, so a refusal must
        // leave it empty.
        QVERIFY(fixture.opened.isEmpty());
        QCOMPARE(answerer.messages().size(), 1);
        QVERIFY2(
            answerer.messages()[0].text.contains(said), qPrintable(answerer.messages()[0].text));
    } else {
        QCOMPARE(fixture.opened, QList<QUrl>({ QUrl(opened) }));
        QVERIFY(answerer.messages().isEmpty());
    }
    // The dialog stays open whether the address was opened or refused.
    QVERIFY(dialog.isVisible());
}

void SettingsDialogTest::helpOpensTheInstalledGuideOnly()
{
    SetupFixture fixture;
    // A web address in the settings never takes the guide's place.
    fixture.storeSettings({ "HelpUrl=https://elsewhere.example.net/" });
    Setup& dialog = fixture.open();
    // The guide path is set after opening and no file exists there yet, so the first click must
    // refuse and name the path.
    const QString guide = fixture.dir.filePath(QStringLiteral("user-guide.html"));
    dialog.setUserGuide(guide);

    MessageBoxAnswerer answerer;
    QTest::mouseClick(fixture.find<QWidget>("cmdHelp"), Qt::LeftButton);
    QVERIFY(fixture.opened.isEmpty());
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY2(answerer.messages()[0].text.contains(guide + " is not installed"),
        qPrintable(answerer.messages()[0].text));

    // An empty file at the path is enough for the next click to open it as a local file URL, with
    // no new message.
    QFile file(guide);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QTest::mouseClick(fixture.find<QWidget>("cmdHelp"), Qt::LeftButton);
    QCOMPARE(fixture.opened, QList<QUrl>({ QUrl::fromLocalFile(guide) }));
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(dialog.isVisible());
}

void SettingsDialogTest::aboutNamesProductAndVersion()
{
    SetupFixture fixture;
    Setup& dialog = fixture.open();
    // The title is the product name, two spaces and some further text.
    QVERIFY(dialog.windowTitle().startsWith("Canvasfall Screensaver  "));
    QVERIFY(dialog.windowTitle().size() > QString("Canvasfall Screensaver  ").size());

    MessageBoxAnswerer answerer;
    QTest::mouseClick(fixture.find<QWidget>("cmdAbout"), Qt::LeftButton);

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].title, "Canvasfall Screensaver");
    // Only the first line of the about text is checked.
    QCOMPARE(answerer.messages()[0].text.section('\n', 0, 0), "Canvasfall v 1.1");
}

void SettingsDialogTest::failedSettingWriteIsShown()
{
    SetupFixture fixture;
    fixture.open();
    // The settings folder becomes an ordinary file, so no write can create or replace the store
    // (a read-only folder would not stop a test run as root).
    const QString folder = fixture.dir.filePath("config");
    // The folder is removed before a file of the same name takes its place.
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    MessageBoxAnswerer answerer;
    // Clicking OptGo0 writes Paint, which must fail with one warning naming the key and the
    // blocked folder.
    clickIndicator(fixture.find<QAbstractButton>("OptGo0"));

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].icon, QMessageBox::Warning);
    QCOMPARE(answerer.messages()[0].title, "Orvanta Canvasfall");
    QVERIFY2(answerer.messages()[0].text.contains("Paint")
            && answerer.messages()[0].text.contains(folder),
        qPrintable(answerer.messages()[0].text));
}

void SettingsDialogTest::settingThatCouldNotBeSavedShowsWhatIsStored_data()
{
    // The rows cover a radio button, a check box, a song box and a scroll bar, each writing one
    // key.
    QTest::addColumn<QString>("control");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("argument");

    QTest::newRow("Full Color") << "OptGo0" << Action::Click << 0;
    QTest::newRow("calendar") << "chkCalendar" << Action::Click << 0;
    QTest::newRow("song 3") << "chkMidi2" << Action::Click << 0;
    QTest::newRow("delay step") << "hsbDelay" << Action::Step
                                << int(QAbstractSlider::SliderSingleStepAdd);
}

void SettingsDialogTest::settingThatCouldNotBeSavedShowsWhatIsStored()
{
    QFETCH(QString, control);
    QFETCH(Action, action);
    QFETCH(int, argument);

    SetupFixture fixture;
    fixture.open();
    auto* widget = fixture.find<QWidget>(control);
    QVERIFY(widget);
    const QString before = shown(widget);
    // The file and the control's text are kept from before, so the checks afterwards prove a
    // failed write neither changes the file nor leaves the control showing the unsaved value.
    const QByteArray stored = fixture.storeContent();

    MessageBoxAnswerer answerer;
    {
        // The disk is nearly full: the settings file can no longer be written whole.
        const FileSizeLimit nearlyFull(16);
        // The limit is in place only for the action inside this block.
        if (action == Action::Click)
            clickIndicator(qobject_cast<QAbstractButton*>(widget));
        else
            qobject_cast<QScrollBar*>(widget)->triggerAction(
                static_cast<QAbstractSlider::SliderAction>(argument));
    }

    QCOMPARE(answerer.messages().size(), 1);
    // EFBIG is the error a write past the file size limit gets, and the message must carry the
    // system's text for it.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    QVERIFY2(answerer.messages()[0].text.contains(reason), qPrintable(answerer.messages()[0].text));
    QCOMPARE(fixture.storeContent(), stored);
    QCOMPARE(shown(widget), before);
}

void SettingsDialogTest::failedFirstRunWriteIsShownOnceOpen()
{
    SetupFixture fixture;
    // A plain file where the config folder belongs makes the first-run write fail as the dialog
    // opens.
    QFile blocker(fixture.dir.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    MessageBoxAnswerer answerer;
    Setup& dialog = fixture.open();

    // The warning comes once the dialog is open, so the test waits for it with QTRY_COMPARE
    // instead of checking right after open.
    QTRY_COMPARE(answerer.messages().size(), 1);
    QVERIFY2(
        answerer.messages()[0].text.contains("first-run"), qPrintable(answerer.messages()[0].text));
    QVERIFY(dialog.isVisible());
    // Nothing could be stored, so the dialog shows its read defaults, clamped into range.
    QCOMPARE(shown(fixture.find<QWidget>("txtMouseS")), "2");
}

void SettingsDialogTest::everyControlIsNamedAndAccessKeysAreDistinctPerPage()
{
    SetupFixture fixture;
    Setup& dialog = fixture.open();
    auto* tabs = fixture.find<QTabWidget>("SSTab1");
    int controls = 0;
    // Only interactive widget kinds count as controls; each needs an accessible name.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QAbstractSlider*>(widget)
            && !qobject_cast<QComboBox*>(widget) && !qobject_cast<QAbstractSpinBox*>(widget)
            && !qobject_cast<QLineEdit*>(widget) && !qobject_cast<QListWidget*>(widget))
            continue;
        // The parts of other controls (a combo box's list, a spin box's field, a scroll area's
        // bars, the tab bar's scroll buttons) are named by the control they belong to.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        // Named by what it is for: the sound-off box was once read as the minutes it showed.
        if (qobject_cast<QComboBox*>(widget))
            QVERIFY2(accessible->text(QAccessible::Name) != accessible->text(QAccessible::Value),
                qPrintable(widget->objectName()));
    }
    // The lower bound keeps a search that finds too few widgets from passing without proving
    // anything.
    QVERIFY(controls > 40);
    // Test buttons are numbered from 0 but named for songs from 1.
    for (int song = 1; song <= 10; ++song) {
        auto* test = fixture.find<QWidget>(QStringLiteral("cmdTest%1").arg(song - 1));
        QCOMPARE(QAccessible::queryAccessibleInterface(test)->text(QAccessible::Name),
            QStringLiteral("Test song %1").arg(song));
    }

    // What Alt and a letter reach on each page: the page's own buttons and the frame's.
    for (int page = 0; page < tabs->count(); ++page) {
        QMap<int, QString> keys;
        // Buttons on other pages are skipped, while buttons outside the tab widget count on every
        // page, so a frame button's letter may appear on no page.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (tabs->isAncestorOf(button) && !tabs->widget(page)->isAncestorOf(button))
                continue;
            // mnemonic gives the Alt combination marked by & in the button text, or an empty
            // sequence when there is none.
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty())
                continue;
            // toCombined folds key and modifiers into one int used as the map key; a repeat
            // reports both button names.
            QVERIFY2(!keys.contains(key[0].toCombined()),
                qPrintable(keys.value(key[0].toCombined()) + " and " + button->objectName()));
            keys.insert(key[0].toCombined(), button->objectName());
        }
    }
}

// QTEST_MAIN creates the application that widget tests need and runs every private slot; the moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
