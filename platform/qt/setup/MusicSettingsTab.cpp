/*
 * Builds the tab as two columns: songs, stop, sound-off and key hints on the left; calendar, delay
 * and mouse sensitivity on the right above Restore Settings. Each control writes its own key
 * through the SettingWriter as soon as the user changes it. load fills the controls from the
 * store, blocking the signals that setters would otherwise fire. Song tests, stop and restore are
 * only passed on as signals. addRow inserts other settings into the saved right-hand layout.
 */
#include "MusicSettingsTab.h"

#include "DialogWidgets.h"
#include "NamedComboBoxAccessible.h"
#include "SettingWriter.h"
#include "setup/DialogTexts.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace canvasfall {

namespace {

// Song i (from 0) goes to grid row i % 5 and grid columns (i / 5) * 3 and the one after. For
// example, i = 7 gives row 2 and columns 3 and 4. This leaves grid column 2 empty as a gap between
// the two groups.
constexpr int SongsPerColumn = 5;

QString checkState(const QCheckBox* box)
{
    // Check boxes are stored as "1" or "0".
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList texts(const std::vector<std::string>& entries)
{
    QStringList list;
    for (const std::string& entry : entries)
        list.append(QString::fromStdString(entry));
    return list;
}

} // namespace

MusicSettingsTab::MusicSettingsTab(SettingWriter& writer, QWidget* parent)
    : QWidget(parent)
    , m_writer(writer)
{
    auto* restore = createControl<QPushButton>("cmdRestore", this);
    // Off, so that the button does not become the dialog's default when it takes focus and get
    // pressed by Enter.
    restore->setAutoDefault(false);
    connect(restore, &QPushButton::clicked, this, &MusicSettingsTab::restoreRequested);

    auto* right = new QVBoxLayout;
    right->addWidget(createTimingColumn());
    right->addStretch();
    right->addWidget(restore, 0, Qt::AlignRight);
    // Kept so that addRow can insert rows between the timing column (index 0) and the stretch.
    m_rightColumn = right;

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(createSongsColumn());
    layout->addSpacing(12);
    layout->addLayout(right, 1);
}

QWidget* MusicSettingsTab::createSongsColumn()
{
    auto* column = new QWidget(this);

    m_music = createControl<QCheckBox>("chkMusic", column);
    // clicked is not fired by setChecked, so load writes nothing back.
    connect(m_music, &QCheckBox::clicked, this,
        [this] { m_writer.write(Key::Music, checkState(m_music)); });

    auto* songs = new QGridLayout;
    songs->setHorizontalSpacing(6);
    for (int i = 0; i < SongCount; ++i) {
        auto* song = createControl<QCheckBox>(songBoxName(i + 1), column);
        auto* test = createControl<QPushButton>(songTestName(i + 1), column);
        test->setAutoDefault(false);
        m_songs[i] = song;

        const int row = i % SongsPerColumn;
        const int firstColumn = (i / SongsPerColumn) * 3;
        songs->addWidget(song, row, firstColumn);
        songs->addWidget(test, row, firstColumn + 1);
        connect(song, &QCheckBox::clicked, this,
            [this, i] { m_writer.write(songKey(i + 1), checkState(m_songs[i])); });
        connect(test, &QPushButton::clicked, this, [this, i] { emit songTestRequested(i + 1); });
    }
    songs->setColumnMinimumWidth(2, 12);

    auto* stop = createControl<QPushButton>("Command1", column);
    stop->setAutoDefault(false);
    connect(stop, &QPushButton::clicked, this, &MusicSettingsTab::songTestStopRequested);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_music);
    layout->addLayout(songs);
    layout->addWidget(stop, 0, Qt::AlignHCenter);
    // Made by hand rather than from a description, so its object name is set here. It stays hidden
    // until showSoundProblem gives it a reason.
    m_soundProblem = new QLabel(column);
    m_soundProblem->setObjectName(QStringLiteral("lblSoundProblem"));
    // The reason comes from the sound system and names files: never read as markup.
    m_soundProblem->setTextFormat(Qt::PlainText);
    m_soundProblem->setWordWrap(true);
    m_soundProblem->hide();
    layout->addWidget(m_soundProblem);
    layout->addSpacing(8);
    for (const char* line : { "lblWhileRunning", "lblKeyQ", "lblKeyN", "lblKeyS" })
        layout->addWidget(createControl<QLabel>(line, column));
    layout->addStretch();
    layout->addWidget(createSoundOffRow(column));
    return column;
}

QWidget* MusicSettingsTab::createSoundOffRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    // Before the box exists, so that a screen reader never meets Qt's interface for it.
    NamedComboBoxAccessible::install();
    m_soundOff = createControl<QComboBox>("cboSoundOff", row);
    // Not editable: the box shows only entries, so what it shows is what is stored.
    m_soundOff->addItems(texts(soundOffEntries()));
    m_soundOff->setCurrentIndex(0);
    // activated fires only on a user's choice, not on setCurrentIndex, so filling the box never
    // writes.
    connect(m_soundOff, &QComboBox::activated, this, &MusicSettingsTab::pickSoundOff);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* caption = createControl<QLabel>("lblSoundOff", row);
    caption->setBuddy(m_soundOff);
    layout->addWidget(caption);
    layout->addWidget(m_soundOff);
    layout->addWidget(createControl<QLabel>("lblSoundOffUnit", row));
    layout->addStretch();
    return row;
}

QWidget* MusicSettingsTab::createTimingColumn()
{
    auto* column = new QWidget(this);

    auto* calendarFrame = createControl<QGroupBox>("Frame6", column);
    m_calendar = createControl<QCheckBox>("chkCalendar", calendarFrame);
    (new QVBoxLayout(calendarFrame))->addWidget(m_calendar);
    connect(m_calendar, &QCheckBox::clicked, this,
        [this] { m_writer.write(Key::Calendar, checkState(m_calendar)); });

    QLabel* delayHeading = createHeading("lblDelayHeading", column);
    m_delay = createSettingBar("hsbDelay", column);
    m_delayValue = createControl<QLabel>("lblDelay", column);
    // valueChanged also fires on setValue, which is why load blocks the bar and calls showDelay
    // itself.
    connect(m_delay, &QScrollBar::valueChanged, this, [this](int value) {
        showDelay(value);
        m_writer.write(Key::Delay, QString::number(value));
    });

    QLabel* mouseHeading = createHeading("lblMouseHeading", column);
    m_mouseSensitivity = createSettingBar("hsbMouseS", column);
    m_mouseSensitivityValue = createControl<QLineEdit>("txtMouseS", column);
    // It only shows the bar's value; what it holds is never read.
    m_mouseSensitivityValue->setReadOnly(true);
    m_mouseSensitivityValue->setAlignment(Qt::AlignCenter);
    // Wide enough for four zero digits plus 12 pixels of room.
    m_mouseSensitivityValue->setFixedWidth(
        m_mouseSensitivityValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    connect(m_mouseSensitivity, &QScrollBar::valueChanged, this, [this](int value) {
        showMouseSensitivity(value);
        m_writer.write(Key::MouseSen, QString::number(value));
    });

    auto* mouseEnds = new QHBoxLayout;
    mouseEnds->addWidget(createControl<QLabel>("lblLightTouch", column));
    mouseEnds->addStretch();
    mouseEnds->addWidget(m_mouseSensitivityValue);
    mouseEnds->addStretch();
    mouseEnds->addWidget(createControl<QLabel>("lblHeavyTouch", column));

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendarFrame);
    layout->addSpacing(8);
    layout->addWidget(delayHeading, 0, Qt::AlignHCenter);
    layout->addWidget(m_delay);
    layout->addWidget(m_delayValue, 0, Qt::AlignHCenter);
    layout->addWidget(createControl<QLabel>("lblDelayHint", column), 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(mouseHeading, 0, Qt::AlignHCenter);
    layout->addWidget(m_mouseSensitivity);
    layout->addLayout(mouseEnds);
    return column;
}

void MusicSettingsTab::pickSoundOff(int index)
{
    // Ignores a negative index, which refers to no item.
    if (index < 0)
        return;
    // The item's displayed text is turned back into the stored form before writing.
    m_writer.write(Key::SoundOff,
        QString::fromStdString(soundOffStoredText(m_soundOff->itemText(index).toStdString())));
}

// Each call inserts at the same two places, so a second row lands above the first, directly under
// the timing controls.
void MusicSettingsTab::addRow(QWidget* row)
{
    // After the timing controls, before the stretch that keeps Restore Settings at the bottom.
    m_rightColumn->insertSpacing(1, 12);
    m_rightColumn->insertWidget(2, row);
}

void MusicSettingsTab::load(const SettingsStore& store)
{
    // A setting counts as on only when its displayed value is exactly 1; any other number leaves
    // the box unchecked.
    auto isOn = [&store](std::string_view key) { return displayedSetting(store, key) == 1; };
    m_music->setChecked(isOn(Key::Music));
    for (int i = 0; i < SongCount; ++i)
        m_songs[i]->setChecked(isOn(songKey(i + 1)));
    m_calendar->setChecked(isOn(Key::Calendar));

    // The choices are rebuilt around the shown text. If that text is not among them, indexOf gives
    // -1 and the box shows no item.
    const std::string shown = soundOffDisplayText(store.value(Key::SoundOff));
    const QString soundOff = QString::fromStdString(shown);
    const QStringList choices = texts(soundOffChoices(shown));
    // Blocked while it is cleared and refilled, since these steps change the current index.
    const QSignalBlocker soundOffBlocker(m_soundOff);
    m_soundOff->clear();
    m_soundOff->addItems(choices);
    m_soundOff->setCurrentIndex(static_cast<int>(choices.indexOf(soundOff)));

    const QSignalBlocker delayBlocker(m_delay);
    const QSignalBlocker mouseBlocker(m_mouseSensitivity);
    m_delay->setValue(displayedSetting(store, Key::Delay));
    m_mouseSensitivity->setValue(displayedSetting(store, Key::MouseSen));
    // The captions are taken from the bars after setValue, which keeps a value inside the bar's
    // range. The blocked signals would not have updated them.
    showDelay(m_delay->value());
    showMouseSensitivity(m_mouseSensitivity->value());
}

void MusicSettingsTab::showSoundProblem(const QString& reason)
{
    // The reason is put into a full sentence by the setup core; the label shows it as plain text.
    m_soundProblem->setText(
        QString::fromStdString(DialogTexts::soundProblem(reason.toStdString())));
    m_soundProblem->show();
}

void MusicSettingsTab::showDelay(int value)
{
    m_delayValue->setText(QString::fromStdString(DialogTexts::delayCaption(value)));
}

void MusicSettingsTab::showMouseSensitivity(int value)
{
    // Shows the bare number only.
    m_mouseSensitivityValue->setText(QString::number(value));
}

} // namespace canvasfall
