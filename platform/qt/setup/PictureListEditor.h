#pragma once

#include "setup/PictureList.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace canvasfall {

// The lower half of the "Painting Options" tab: the list of pictures the screensaver shows, with
// Add Files, Clear All and Delete File. The file is rewritten after every change.
class PictureListEditor : public QWidget {
    Q_OBJECT
public:
    // Asks the person for picture files and returns their full paths in the order chosen; an
    // empty list means the choice was cancelled.
    using FileChooser = std::function<QStringList(QWidget* parent)>;

    explicit PictureListEditor(PictureListFile listFile, QWidget* parent = nullptr);

    // The system's file dialog, several files at once.
    static QStringList choosePictureFiles(QWidget* parent);
    void setFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }

    int count() const { return m_list.count(); }

private:
    void addFiles();
    void deleteFile();
    void clearAll();

    // Asks whether a file that is empty or cannot be found should be added all the same.
    bool confirmDoubtfulFile(const QString& path, const QString& problem);
    int selectedRow() const;
    void showEntries(int selectedRow);
    void showCount();
    void reportFailure(const WriteResult& result, const QString& what);

    PictureList m_list;
    FileChooser m_chooseFiles;
    QListWidget* m_listBox;
    QLabel* m_count;
    QPushButton* m_add;
    QPushButton* m_clear;
    QPushButton* m_delete;
};

} // namespace canvasfall
