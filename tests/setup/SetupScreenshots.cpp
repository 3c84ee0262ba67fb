// Saves a picture of each tab of the settings dialog and of its longer message boxes into the
// folder named on the command line, to look at the layout on a real display:
//   xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb setup_screenshots /tmp/shots

#include "RecordingMidiPlayer.h"
#include "platform/qt/setup/Setup.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/DataFolder.h"
#include "store/SettingsFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace canvasfall;

namespace {

// Saves the next message box that opens, then closes it.
void grabNextMessageBox(const QString& fileName)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, fileName] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        box->grab().save(fileName);
        box->buttons().constLast()->click();
        timer->deleteLater();
    });
    timer->start(200);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    QTemporaryDir dir;
    QtStoreFiles files;
    SettingsFile store(files, PathBytes::toPath(dir.filePath("Canvasfall.ini")));
    const DataFolder data(files, PathBytes::toPath(dir.filePath("data")), {});
    const QString empty = dir.filePath("pictures/An empty picture with a long name.jpg");
    QDir().mkpath(dir.filePath("pictures"));
    QFile(empty).open(QIODevice::WriteOnly);
    data.pictureList().write({ "/home/someone/Pictures/Holidays/Harbour at dawn.jpg",
        "/home/someone/Pictures/Holidays/Lighthouse, evening.png",
        "/home/someone/Pictures/Family/Garden party 2019.gif" });
    RecordingMidiPlayer player;

    Setup dialog(store, data, player);
    dialog.setFileChooser([empty](QWidget*) { return QStringList { empty }; });
    dialog.show();

    auto* tabs = dialog.findChild<QTabWidget*>("SSTab1");
    QTimer::singleShot(500, [&] {
        dialog.grab().save(out + "/setup-painting-options.png");
        tabs->setCurrentIndex(1);
    });
    QTimer::singleShot(1000, [&] {
        dialog.grab().save(out + "/setup-music-settings.png");
        tabs->setCurrentIndex(0);
        grabNextMessageBox(out + "/setup-zero-bytes-question.png");
        dialog.findChild<QAbstractButton*>("CmdAdd")->click();
        grabNextMessageBox(out + "/setup-about.png");
        dialog.findChild<QAbstractButton*>("cmdAbout")->click();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
