#pragma once

#include "QtDialogPrompts.h"
#include "setup/PictureListEditing.h"

#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace canvasfall {

// The lower half of the "Painting Options" tab: the list of pictures the screensaver shows, with
// Add Files, Add Folder, Exclude Folder, Clear All and Delete File, whose rules are the setup
// core's PictureListEditing. The file is rewritten after every change.
class PictureListEditor : public QWidget {
    Q_OBJECT
public:
    using FileChooser = QtDialogPrompts::FileChooser;
    using FolderChooser = QtDialogPrompts::FolderChooser;

    explicit PictureListEditor(PictureListFile listFile, QWidget* parent = nullptr);

    // The system's file dialog by default, several files at once; the system's folder dialog.
    void setFileChooser(FileChooser chooser) { m_prompts.setFileChooser(std::move(chooser)); }
    void setFolderChooser(FolderChooser chooser) { m_prompts.setFolderChooser(std::move(chooser)); }

    int count() const { return m_editing.list().count(); }
    std::vector<std::string> excludedFolders() const { return m_editing.excludedFolders(); }

private:
    int selectedRow() const;
    // Shows the list again after a change, with that row selected; nothing when nothing changed.
    void showChange(std::optional<int> selection);
    void showEntries(int selectedRow);
    void showCount();

    QtDialogPrompts m_prompts;
    PictureListEditing m_editing;
    QListWidget* m_listBox;
    QLabel* m_count;
    QLabel* m_countCaption;
};

} // namespace canvasfall
