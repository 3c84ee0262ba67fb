/*
 * Builds the tab from two radio-button frames, a column with the filter and speed bars, the check
 * boxes, the minimum-size spin box and the picture-list editor, which receives the list file.
 * Radio groups, bars, spin box and check boxes each write their own key as soon as the user
 * changes them. load sets every control from the store, blocking only the bars and the spin box,
 * whose signals also fire on setValue. The bars exist only after createBarsColumn has run, so
 * their connections come after it.
 */
#include "PaintingOptionsTab.h"

#include "DialogWidgets.h"
#include "PictureListEditor.h"
#include "SettingWriter.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace canvasfall {

namespace {

} // namespace

// m_fit, m_shuffle and m_allScreens are declared after m_writer and m_pictureList, so their
// creation in this list can rely on both.
PaintingOptionsTab::PaintingOptionsTab(
    SettingWriter& writer, PictureListFile listFile, QWidget* parent)
    : QWidget(parent)
    , m_writer(writer)
    , m_techniques(new QButtonGroup(this))
    , m_backgrounds(new QButtonGroup(this))
    , m_pictureList(new PictureListEditor(std::move(listFile), this))
    , m_fit(createSwitch("chkFit"))
    , m_shuffle(createSwitch("chkShuffle"))
    , m_allScreens(createSwitch("chkAllScreens"))
    , m_minimumSize(createControl<QSpinBox>("spnMinPictureSize", this))
{
    const DialogControl& minimumSize = dialogControl("spnMinPictureSize");
    // Range and step come from the control's description, as with the idle minutes.
    m_minimumSize->setRange(minimumSize.minimum, minimumSize.maximum);
    m_minimumSize->setSingleStep(minimumSize.singleStep);
    auto* minimumLabel = createControl<QLabel>("lblMinPictureSize", this);
    // Focus from the label's mnemonic goes to the spin box.
    minimumLabel->setBuddy(m_minimumSize);

    auto* options = new QHBoxLayout;
    options->addWidget(createOptionFrame("Frame2", m_techniques, Key::Paint, techniqueName));
    options->addWidget(createBarsColumn(), 1);
    options->addWidget(createOptionFrame("Frame1", m_backgrounds, Key::BG, backgroundName));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_fit);
    layout->addWidget(m_pictureList, 1);
    // Both say how the list is shown, so they sit with it rather than with the music and the
    // clock on the other tab.
    auto* switches = new QHBoxLayout;
    switches->addWidget(m_shuffle);
    switches->addWidget(m_allScreens);
    switches->addStretch();
    switches->addWidget(minimumLabel);
    switches->addWidget(m_minimumSize);
    switches->addWidget(createControl<QLabel>("lblMinPictureSizeUnit", this));
    layout->addLayout(switches);

    // A button's id is the stored value it stands for, so idClicked gives the value to write
    // directly.
    connect(m_techniques, &QButtonGroup::idClicked, this,
        [this](int id) { m_writer.write(Key::Paint, QString::number(id)); });
    connect(m_backgrounds, &QButtonGroup::idClicked, this,
        [this](int id) { m_writer.write(Key::BG, QString::number(id)); });
    // valueChanged follows the thumb while it is dragged as well as every other change.
    connect(m_filter, &QScrollBar::valueChanged, this, [this](int value) {
        showFilter(value);
        // The label has just been set by showFilter to the number, so the stored text equals
        // QString::number(value).
        m_writer.write(Key::Filter, m_filterValue->text());
    });
    // Also fires on setValue, which is why load blocks this box.
    connect(m_minimumSize, &QSpinBox::valueChanged, this,
        [this](int value) { m_writer.write(Key::MinPictureSize, QString::number(value)); });
    connect(m_speed, &QScrollBar::valueChanged, this, [this](int value) {
        showSpeed(value);
        m_writer.write(Key::Speed, QString::number(value));
    });
}

// The options run from the minimum to the maximum of the key's setting range. A range of 0..2, for
// example, gives three buttons described by optionName(0), optionName(1) and optionName(2). load
// later finds the button to check by the stored value used as the group id.
QWidget* PaintingOptionsTab::createOptionFrame(
    const char* name, QButtonGroup* group, const char* key, std::string (*optionName)(int))
{
    auto* frame = createControl<QGroupBox>(name, this);
    auto* layout = new QVBoxLayout(frame);
    // One option for every value the setting's range holds.
    for (int i = findSetting(key)->minimum; i <= findSetting(key)->maximum; ++i) {
        const DialogControl& description = dialogControl(optionName(i));
        auto* option = new QRadioButton(frame);
        describe(option, description);
        // The description's value becomes the id, so idClicked and button() work in stored values
        // rather than positions.
        group->addButton(option, description.value);
        layout->addWidget(option);
    }
    layout->addStretch();
    return frame;
}

QWidget* PaintingOptionsTab::createBarsColumn()
{
    auto* column = new QWidget(this);

    m_filterValue = createControl<QLabel>("lblFilter", column);
    m_filter = createSettingBar("scrllFilter", column);
    // The speed heading also serves as the label that shows the speed caption.
    m_speedValue = createHeading("lblSpeed", column);
    m_speed = createSettingBar("FlatScrollBar1", column);

    auto* filterHeading = new QHBoxLayout;
    filterHeading->addWidget(createHeading("lblFilterHeading", column));
    filterHeading->addWidget(m_filterValue);
    filterHeading->addStretch();

    auto* hints = new QHBoxLayout;
    hints->addWidget(createControl<QLabel>("lblFilterLow", column));
    hints->addSpacing(24);
    hints->addStretch();
    hints->addWidget(createControl<QLabel>("lblFilterHigh", column));

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addLayout(filterHeading);
    layout->addWidget(m_filter);
    layout->addLayout(hints);
    layout->addSpacing(12);
    layout->addWidget(m_speedValue, 0, Qt::AlignHCenter);
    layout->addWidget(m_speed);
    layout->addWidget(createControl<QLabel>("lblSpeedHint", column), 0, Qt::AlignHCenter);
    layout->addStretch();
    return column;
}

QCheckBox* PaintingOptionsTab::createSwitch(const char* name)
{
    auto* box = createControl<QCheckBox>(name, this);
    // The setting's key is read from the control's description once and kept in the lambda.
    connect(box, &QCheckBox::clicked, this, [this, key = dialogControl(name).key](bool checked) {
        m_writer.write(key, checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return box;
}

void PaintingOptionsTab::load(const SettingsStore& store)
{
    // Check boxes and radio buttons need no blocker: only clicked and idClicked are connected, and
    // setChecked fires neither.
    m_shuffle->setChecked(displayedSetting(store, Key::Shuffle) == 1);
    m_allScreens->setChecked(displayedSetting(store, Key::AllScreens) == 1);
    // The button is looked up by its group id, which equals the stored value.
    m_techniques->button(displayedSetting(store, Key::Paint))->setChecked(true);
    m_backgrounds->button(displayedSetting(store, Key::BG))->setChecked(true);
    m_fit->setChecked(displayedSetting(store, Key::Fit) == 1);
    const QSignalBlocker minimumSizeBlocker(m_minimumSize);
    m_minimumSize->setValue(displayedSetting(store, Key::MinPictureSize));

    const QSignalBlocker filterBlocker(m_filter);
    const QSignalBlocker speedBlocker(m_speed);
    m_filter->setValue(displayedSetting(store, Key::Filter));
    m_speed->setValue(displayedSetting(store, Key::Speed));
    // The bars' signals were blocked, so their captions are updated here from the values the bars
    // actually took.
    showFilter(m_filter->value());
    showSpeed(m_speed->value());
}

void PaintingOptionsTab::showFilter(int value)
{
    m_filterValue->setText(QString::number(value));
}

void PaintingOptionsTab::showSpeed(int value)
{
    m_speedValue->setText(QString::fromStdString(speedCaption(value)));
}

} // namespace canvasfall
