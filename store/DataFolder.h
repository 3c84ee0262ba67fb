#pragma once

#include <QString>

namespace canvasfall {

// Where the user's picture list, default picture and songs live, and where the installed,
// read-only defaults are found when the user's folder lacks one of them.
//
// The user's folder is $CANVASFALL_DATA_DIR when set, else $XDG_DATA_HOME/Canvasfall/
// (~/.local/share/Canvasfall/). The installed folder is $CANVASFALL_SHARE_DIR when set, else
// the share folder the program was installed with.
class DataFolder {
public:
    DataFolder(QString userFolder, QString sharedFolder);
    static DataFolder fromEnvironment();

    // The user's folder, ending in a separator.
    const QString& path() const { return m_userFolder; }
    const QString& sharedPath() const { return m_sharedFolder; }

    QString listFile() const; // "List.txt" in the user's folder, whether or not it exists
    QString defaultPicture() const; // "default.jpg"
    QString previewPicture() const; // "preview.png"
    QString songFile(int song) const; // "1.mid" .. "10.mid"

    // The user's copy of a file when it exists, else the installed one, else the user's path.
    QString resolve(const QString& fileName) const;

private:
    QString m_userFolder;
    QString m_sharedFolder;
};

} // namespace canvasfall
