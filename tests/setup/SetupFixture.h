#pragma once

#include "RecordingMidiPlayer.h"
#include "platform/qt/setup/Setup.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/DataFolder.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// A settings store and a data folder of their own in a temporary folder, and the dialog over
// them with a recording player, a scripted file chooser and a recording address opener.
class SetupFixture {
public:
    SetupFixture()
        : store(files,
            canvasfall::PathBytes::toPath(dir.filePath(QStringLiteral("config/Canvasfall.ini"))))
        , data(files, canvasfall::PathBytes::toPath(dir.filePath(QStringLiteral("data"))),
              canvasfall::PathBytes::toPath(dir.filePath(QStringLiteral("shared"))))
    {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
    }

    // Settings as "Key=Value" texts, written as another program would.
    void storeSettings(const QStringList& settings)
    {
        for (const QString& setting : settings) {
            const qsizetype equals = setting.indexOf(u'=');
            store.write(setting.left(equals).toStdString(), setting.mid(equals + 1).toStdString());
        }
    }

    // The stored text of a key, or missing when there is none.
    QString stored(const QString& key, const QString& missing = {}) const
    {
        return QString::fromStdString(store.read(key.toStdString(), missing.toStdString()));
    }

    QString storePath() const { return canvasfall::PathBytes::fromPath(store.path()); }
    QByteArray storeContent() const { return fileContent(storePath()); }

    QString listFile() const { return canvasfall::PathBytes::fromPath(data.listFile()); }
    canvasfall::WriteResult writeList(const QStringList& entries)
    {
        return data.pictureList().write(canvasfall::PathBytes::toByteList(entries));
    }
    QString songFile(int song) const
    {
        return canvasfall::PathBytes::fromPath(data.songFile(song));
    }

    static QByteArray fileContent(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    canvasfall::Setup& open()
    {
        dialog = std::make_unique<canvasfall::Setup>(store, data, player);
        dialog->setFileChooser([this](QWidget*) { return chosen; });
        dialog->setUrlOpener([this](const QUrl& url) { opened.append(url); });
        dialog->show();
        return *dialog;
    }

    template <typename Widget> Widget* find(const QString& objectName) const
    {
        return dialog->findChild<Widget*>(objectName);
    }

    QTemporaryDir dir;
    canvasfall::QtStoreFiles files;
    canvasfall::SettingsFile store;
    canvasfall::DataFolder data;
    RecordingMidiPlayer player;
    QStringList chosen;
    QList<QUrl> opened;
    std::unique_ptr<canvasfall::Setup> dialog;
};
