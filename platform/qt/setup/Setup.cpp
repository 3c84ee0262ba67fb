#include "Setup.h"

#include "DialogWidgets.h"
#include "IdleStartRow.h"
#include "MusicSettingsTab.h"
#include "PaintingOptionsTab.h"
#include "music/MidiPlayer.h"
#include "platform/qt/store/PathBytes.h"
#include "store/FirstRun.h"
#include "store/SettingsStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace canvasfall {

namespace {

// The player knows within a few tens of milliseconds whether a sound device opens.
constexpr std::chrono::milliseconds SoundCheckInterval(100);
constexpr int SoundChecks = 50;
// Where the package installs the user's guide, the README as one HTML page. The path is fixed
// when the program is built and never read from a setting, so it can only name that page.
const QString InstalledUserGuide = QStringLiteral(CANVASFALL_USER_GUIDE);

QPushButton* createButton(std::string_view name, QWidget* parent)
{
    auto* button = createControl<QPushButton>(name, parent);
    // Return in the sound-off box must not press a button.
    button->setAutoDefault(false);
    return button;
}

// A page of the tabs that scrolls when the dialog has less room than the page wants.
QScrollArea* scrolling(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

Setup::Setup(SettingsStore& store, DataFolder dataFolder, MidiPlayer& player, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_dataFolder(std::move(dataFolder))
    , m_player(player)
    , m_writer(store, this)
    , m_prompts(this)
    , m_flow(store, m_prompts, PathBytes::toPath(InstalledUserGuide),
          { DialogTexts::SettingsPlace::File, true })
    , m_tabs(new QTabWidget(this))
    , m_paintingTab(new PaintingOptionsTab(m_writer, m_dataFolder.pictureList()))
    , m_musicTab(new MusicSettingsTab(m_writer))
    , m_idleStart(new IdleStartRow(m_writer, m_musicTab))
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QString::fromStdString(DialogTexts::windowTitle()));
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_pages = { scrolling(m_paintingTab), scrolling(m_musicTab) };
    m_tabs->addTab(
        m_pages[0], QString::fromStdString(DialogTexts::pageTitle(DialogPage::PaintingOptions)));
    m_tabs->addTab(
        m_pages[1], QString::fromStdString(DialogTexts::pageTitle(DialogPage::MusicSettings)));
    m_musicTab->addRow(m_idleStart);
    m_tabs->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(createButtonRow());

    connect(m_musicTab, &MusicSettingsTab::songTestRequested, this, &Setup::testSong);
    m_soundCheck.setInterval(SoundCheckInterval);
    connect(&m_soundCheck, &QTimer::timeout, this, &Setup::checkSound);
    connect(m_musicTab, &MusicSettingsTab::songTestStopRequested, this,
        [this] { m_player.StopPlaying(); });
    connect(m_musicTab, &MusicSettingsTab::restoreRequested, this,
        [this] { m_flow.restoreSettings(); });
    m_writer.setShowStoredValues([this] { loadSettings(); });
    m_flow.setShowStoredValues([this] { loadSettings(); });

    // Without this a fresh store would show the dialog's read defaults, which the screensaver
    // never uses, and the screensaver's first run would then overwrite every change made here.
    WriteResult firstRun = WriteResult::success();
    applyFirstRunRule(m_store, &firstRun);
    if (!firstRun)
        m_firstRunFailure = QString::fromStdString(firstRun.reason());
    loadSettings();
}

QWidget* Setup::createButtonRow()
{
    auto* row = new QWidget(this);
    QPushButton* about = createButton("cmdAbout", row);
    QPushButton* website = createButton("cmdWebsite", row);
    QPushButton* help = createButton("cmdHelp", row);
    QPushButton* close = createButton("cmdOK", row);

    connect(about, &QPushButton::clicked, this, [this] { m_flow.showAbout(); });
    connect(website, &QPushButton::clicked, this, [this] { m_flow.openWebsite(); });
    connect(help, &QPushButton::clicked, this, [this] { m_flow.openUserGuide(); });
    connect(close, &QPushButton::clicked, this, &Setup::closeIfListAccepted);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(about);
    layout->addWidget(website);
    layout->addWidget(help);
    layout->addStretch();
    layout->addWidget(close);
    return row;
}

void Setup::setFileChooser(PictureListEditor::FileChooser chooser)
{
    m_paintingTab->pictureListEditor()->setFileChooser(std::move(chooser));
}

void Setup::setUserGuide(const QString& path)
{
    m_flow.setUserGuide(PathBytes::toPath(path));
}

void Setup::Navigate(const QString& WebPageURL)
{
    m_flow.Navigate(WebPageURL.toStdString());
}

void Setup::fitToScreen()
{
    // Each page as large as it wants to be, unless the screen has less room than that.
    QSize page;
    for (QScrollArea* area : m_pages)
        page = page.expandedTo(area->widget()->sizeHint());
    for (QScrollArea* area : m_pages)
        area->setMinimumSize(page);
    const QScreen* shownOn = screen();
    if (shownOn == nullptr)
        return;
    // The window's frame is not known before it is shown; the title bar is most of it.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize room = shownOn->availableGeometry().size() - QSize(2 * titleBar / 3, 2 * titleBar);
    const QSize wanted = sizeHint();
    const QSize excess = (wanted - room).expandedTo(QSize(0, 0));
    for (QScrollArea* area : m_pages)
        area->setMinimumSize((page - excess).expandedTo(QSize(0, 0)));
    // A dialog of fixed size, which tiling compositors float instead of tiling it across the
    // screen.
    setFixedSize(sizeHint().boundedTo(room));
}

void Setup::showEvent(QShowEvent* event)
{
    fitToScreen();
    QDialog::showEvent(event);
    if (m_firstRunFailure.isEmpty())
        return;
    // Told once the dialog is on screen, so the message has a window to sit on.
    QTimer::singleShot(0, this,
        [this, reason = m_firstRunFailure] { m_flow.tellFirstRunFailure(reason.toStdString()); });
    m_firstRunFailure.clear();
}

void Setup::loadSettings()
{
    m_paintingTab->load(m_store);
    m_musicTab->load(m_store);
    m_idleStart->load(m_store);
}

void Setup::setIdleServiceSwitch(IdleServiceSwitch* service)
{
    m_idleStart->setService(service);
}

void Setup::testSong(int song)
{
    m_player.PlayFile(m_dataFolder.songFile(song).string());
    m_soundChecksLeft = SoundChecks;
    checkSound();
    if (m_soundChecksLeft > 0)
        m_soundCheck.start();
}

void Setup::checkSound()
{
    const QString reason = QString::fromStdString(m_player.silenceReason());
    if (!reason.isEmpty()) {
        m_musicTab->showSoundProblem(reason);
        m_soundChecksLeft = 0;
    } else {
        --m_soundChecksLeft;
    }
    if (m_soundChecksLeft <= 0)
        m_soundCheck.stop();
}

bool Setup::listAllowsClosing()
{
    return m_flow.listAllowsClosing(m_paintingTab->pictureListEditor()->count());
}

void Setup::closeIfListAccepted()
{
    if (listAllowsClosing())
        accept();
}

void Setup::reject()
{
    if (listAllowsClosing())
        QDialog::reject();
}

} // namespace canvasfall
