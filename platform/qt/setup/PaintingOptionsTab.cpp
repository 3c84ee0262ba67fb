#include "PaintingOptionsTab.h"

#include "PictureListEditor.h"
#include "SettingBar.h"
#include "SettingWriter.h"
#include "setup/SettingDisplay.h"
#include "store/SettingsTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace canvasfall {

namespace {

// Option captions in the order of the stored values.
const char* const TechniqueNames[] = { "Full Color", "RGB (Red-Green-Blue)", "Black and White",
    "Black and White and Color", "Dark to Light" };
const char* const BackgroundNames[] = { "White", "Black", "Gray" };

QLabel* createCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(false);
    return label;
}

QLabel* createHeading(const QString& text, QWidget* parent)
{
    QLabel* label = createCaption(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

PaintingOptionsTab::PaintingOptionsTab(
    SettingWriter& writer, PictureListFile listFile, QWidget* parent)
    : QWidget(parent)
    , m_writer(writer)
    , m_techniques(new QButtonGroup(this))
    , m_backgrounds(new QButtonGroup(this))
    , m_pictureList(new PictureListEditor(std::move(listFile), this))
{
    auto* options = new QHBoxLayout;
    options->addWidget(createTechniqueFrame());
    options->addWidget(createBarsColumn(), 1);
    options->addWidget(createBackgroundFrame());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_pictureList, 1);

    connect(m_techniques, &QButtonGroup::idClicked, this,
        [this](int id) { m_writer.write(Key::Paint, QString::number(id)); });
    connect(m_backgrounds, &QButtonGroup::idClicked, this,
        [this](int id) { m_writer.write(Key::BG, QString::number(id)); });
    // valueChanged follows the thumb while it is dragged as well as every other change.
    connect(m_filter, &QScrollBar::valueChanged, this, [this](int value) {
        showFilter(value);
        m_writer.write(Key::Filter, m_filterValue->text());
    });
    connect(m_speed, &QScrollBar::valueChanged, this, [this](int value) {
        showSpeed(value);
        m_writer.write(Key::Speed, QString::number(value));
    });
}

QWidget* PaintingOptionsTab::createTechniqueFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" PAINTING OPTIONS "), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    frame->setToolTip(QStringLiteral("How the picture is painted on your screen.  Just play around "
                                     "until you find a technique you like"));
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < int(std::size(TechniqueNames)); ++i) {
        auto* option = new QRadioButton(QLatin1String(TechniqueNames[i]), frame);
        option->setObjectName(QStringLiteral("OptGo%1").arg(i));
        m_techniques->addButton(option, i);
        layout->addWidget(option);
    }
    layout->addStretch();
    return frame;
}

QWidget* PaintingOptionsTab::createBarsColumn()
{
    auto* column = new QWidget(this);

    m_filterValue = createCaption(QStringLiteral("100"), column);
    m_filterValue->setObjectName(QStringLiteral("lblFilter"));
    m_filter = createSettingBar(QStringLiteral("scrllFilter"), Key::Filter, 1, 50, column);
    m_filter->setToolTip(QStringLiteral("Filter Setting for pixel selection. Use one for clip art "
                                        "types, Larger values for photo types. 0 for no filter."));

    m_speedValue = createHeading(QStringLiteral("SPEED"), column);
    m_speedValue->setObjectName(QStringLiteral("lblSpeed"));
    m_speed = createSettingBar(QStringLiteral("FlatScrollBar1"), Key::Speed, 1, 3000, column);
    m_speed->setToolTip(QStringLiteral("Speed of display. How long it takes to paint"));

    auto* filterHeading = new QHBoxLayout;
    filterHeading->addWidget(createHeading(QStringLiteral("FILTER"), column));
    filterHeading->addWidget(m_filterValue);
    filterHeading->addStretch();

    auto* hints = new QHBoxLayout;
    hints->addWidget(createCaption(QStringLiteral("For Cartoonish graphics use 1"), column));
    hints->addSpacing(24);
    hints->addStretch();
    hints->addWidget(createCaption(QStringLiteral("For Photos use around 100"), column));

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addLayout(filterHeading);
    layout->addWidget(m_filter);
    layout->addLayout(hints);
    layout->addSpacing(12);
    layout->addWidget(m_speedValue, 0, Qt::AlignHCenter);
    layout->addWidget(m_speed);
    layout->addWidget(createCaption(QStringLiteral("The speed the picture is painted"), column), 0,
        Qt::AlignHCenter);
    layout->addStretch();
    return column;
}

QWidget* PaintingOptionsTab::createBackgroundFrame()
{
    auto* frame = new QGroupBox(QStringLiteral(" BACK COLOR "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setToolTip(QStringLiteral("If your picture file does not fill the entire screen this "
                                     "color will serve as the background"));
    auto* layout = new QVBoxLayout(frame);
    for (int i = 0; i < int(std::size(BackgroundNames)); ++i) {
        auto* option = new QRadioButton(QLatin1String(BackgroundNames[i]), frame);
        option->setObjectName(QStringLiteral("OptBG%1").arg(i));
        m_backgrounds->addButton(option, i);
        layout->addWidget(option);
    }
    layout->addStretch();
    return frame;
}

void PaintingOptionsTab::load(const SettingsStore& store)
{
    m_techniques->button(displayedSetting(store, Key::Paint))->setChecked(true);
    m_backgrounds->button(displayedSetting(store, Key::BG))->setChecked(true);

    const QSignalBlocker filterBlocker(m_filter);
    const QSignalBlocker speedBlocker(m_speed);
    m_filter->setValue(displayedSetting(store, Key::Filter));
    m_speed->setValue(displayedSetting(store, Key::Speed));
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
