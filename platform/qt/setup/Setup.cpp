#include "Setup.h"

#include "DialogMessages.h"
#include "IdleStartRow.h"
#include "MusicSettingsTab.h"
#include "PaintingOptionsTab.h"
#include "music/MidiPlayer.h"
#include "setup/WebAddress.h"
#include "store/FirstRun.h"
#include "store/SettingsStore.h"
#include "store/SettingsTable.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace canvasfall {

namespace {

const QString ProductTitle = QStringLiteral("Canvasfall Screensaver");
const QString MakerCredit = QStringLiteral("by Orvanta Canvas Works");
const QString InternetTip = QStringLiteral("An Internet connection must be made first");
// The player knows within a few tens of milliseconds whether a sound device opens.
constexpr std::chrono::milliseconds SoundCheckInterval(100);
constexpr int SoundChecks = 50;
const QString GuideTip = QStringLiteral("Opens the user's guide installed with Canvasfall");
// Where the package installs the user's guide, the README as one HTML page. The path is fixed
// when the program is built and never read from a setting, so it can only name that page.
const QString InstalledUserGuide = QStringLiteral(CANVASFALL_USER_GUIDE);

QPushButton* createButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Return in the sound-off box must not press a button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Setup::Setup(SettingsStore& store, DataFolder dataFolder, MidiPlayer& player, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_dataFolder(std::move(dataFolder))
    , m_player(player)
    , m_writer(store, this)
    , m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
    , m_userGuide(InstalledUserGuide)
    , m_tabs(new QTabWidget(this))
    , m_paintingTab(new PaintingOptionsTab(m_writer, m_dataFolder.pictureList(), m_tabs))
    , m_musicTab(new MusicSettingsTab(m_writer, m_tabs))
    , m_idleStart(new IdleStartRow(m_writer, m_musicTab))
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(ProductTitle + QStringLiteral("  ") + MakerCredit);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(m_paintingTab, QStringLiteral("Painting Options"));
    m_tabs->addTab(m_musicTab, QStringLiteral("Music / Settings"));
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
    connect(m_musicTab, &MusicSettingsTab::restoreRequested, this, &Setup::restoreSettings);
    m_writer.setShowStoredValues([this] { loadSettings(); });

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
    QPushButton* about = createButton(QStringLiteral("cmdAbout"), QStringLiteral("&About"), row);
    QPushButton* website
        = createButton(QStringLiteral("cmdWebsite"), QStringLiteral("&Our website"), row);
    website->setToolTip(InternetTip);
    QPushButton* help = createButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), row);
    help->setToolTip(GuideTip);
    QPushButton* close = createButton(QStringLiteral("cmdOK"), QStringLiteral("&Close"), row);
    close->setToolTip(QStringLiteral("Exit"));

    connect(about, &QPushButton::clicked, this, &Setup::showAbout);
    connect(website, &QPushButton::clicked, this, &Setup::openWebsite);
    connect(help, &QPushButton::clicked, this, &Setup::openUserGuide);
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

void Setup::Navigate(const QString& WebPageURL)
{
    if (const std::optional<std::string> address = openableWebAddress(WebPageURL.toStdString())) {
        // The address goes to the desktop as Qt reads it, so Qt too must find it whole, with a
        // host.
        const QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty()) {
            m_openUrl(url);
            return;
        }
    }
    showMessage(this, QMessageBox::Warning, MessageTitle,
        QString::fromStdString(refusedWebAddressMessage(WebPageURL.toStdString())));
}

void Setup::openWebsite()
{
    const QString address = QString::fromStdString(webAddressSetting(m_store, Key::WebsiteUrl));
    if (address.isEmpty()) {
        showMessage(this, QMessageBox::Information, MessageTitle,
            QStringLiteral("No web site address is set. To open one with this button, write it "
                           "as %1=https://... in the [Config] section of %2.")
                .arg(QLatin1String(Key::WebsiteUrl), QString::fromStdString(m_store.location())));
        return;
    }
    Navigate(address);
}

void Setup::openUserGuide()
{
    // A local page, so Help works without a network; it is opened as a file, never through
    // Navigate, whose rule keeps settings from naming local files.
    if (!QFileInfo(m_userGuide).isFile()) {
        showMessage(this, QMessageBox::Warning, MessageTitle,
            QStringLiteral("The user's guide %1 is not installed. \"man canvasfall\" describes "
                           "the program too.")
                .arg(m_userGuide));
        return;
    }
    m_openUrl(QUrl::fromLocalFile(m_userGuide));
}

void Setup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_firstRunFailure.isEmpty())
        return;
    // Told once the dialog is on screen, so the message has a window to sit on.
    QTimer::singleShot(0, this, [this, reason = m_firstRunFailure] {
        showSaveFailure(this,
            QStringLiteral("The first-run settings could not be saved; the screensaver will try "
                           "again when it starts."),
            reason);
    });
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

void Setup::restoreSettings()
{
    const WriteResult result = restoreFirstRunValues(m_store);
    loadSettings();
    if (!result) {
        showSaveFailure(this, QStringLiteral("The settings could not all be restored."),
            QString::fromStdString(result.reason()));
        return;
    }
    showMessage(this, QMessageBox::Information, MessageTitle,
        QStringLiteral("Settings have been restored"));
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
    if (m_paintingTab->pictureListEditor()->count() > 0)
        return true;
    const QMessageBox::StandardButton answer
        = showMessage(this, QMessageBox::Question, QStringLiteral("No File Warning"),
            QStringLiteral("There are no pictures in the list. This will create an error!  Do you "
                           "wish to close anyway?"),
            QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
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

void Setup::showAbout()
{
    QStringList lines {
        QStringLiteral("Canvasfall v 1.1"),
        QString(),
        QStringLiteral("Made by Orvanta Canvas Works"),
        QStringLiteral("Pictures that paint themselves, region by region."),
        QString(),
        QStringLiteral("User's guide: ") + m_userGuide,
    };
    const QString website = QString::fromStdString(webAddressSetting(m_store, Key::WebsiteUrl));
    if (!website.isEmpty())
        lines.append(QStringLiteral("Website: ") + website);
    showMessage(this, QMessageBox::Information, ProductTitle, lines.join(u'\n'));
}

} // namespace canvasfall
