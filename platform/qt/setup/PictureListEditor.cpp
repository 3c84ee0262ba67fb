#include "PictureListEditor.h"

#include "DialogMessages.h"
#include "platform/qt/store/PathBytes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace canvasfall {

PictureListEditor::PictureListEditor(PictureListFile listFile, QWidget* parent)
    : QWidget(parent)
    , m_list(std::move(listFile))
    , m_chooseFiles(&PictureListEditor::choosePictureFiles)
    , m_listBox(new QListWidget(this))
    , m_count(new QLabel(this))
    , m_add(new QPushButton(QStringLiteral("&Add Files"), this))
    , m_clear(new QPushButton(QStringLiteral("&Clear All"), this))
    , m_delete(new QPushButton(QStringLiteral("&Delete File"), this))
{
    m_listBox->setObjectName(QStringLiteral("List1"));
    m_listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox->setToolTip(
        QStringLiteral("Add your pictures here. Click the ADD FILES button below"));
    m_count->setObjectName(QStringLiteral("lblNum"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_add->setObjectName(QStringLiteral("CmdAdd"));
    m_add->setToolTip(QStringLiteral("Add your pictures"));
    m_clear->setObjectName(QStringLiteral("cmdClear"));
    m_clear->setToolTip(QStringLiteral("Clear the entire list"));
    m_delete->setObjectName(QStringLiteral("CmdDelete"));
    m_delete->setToolTip(
        QStringLiteral("Highlight a picture file and then click DELETE FILE button"));
    for (QPushButton* button : { m_add, m_clear, m_delete })
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_count);
    buttons->addWidget(new QLabel(QStringLiteral("Files in List"), this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listBox, 1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &PictureListEditor::addFiles);
    connect(m_delete, &QPushButton::clicked, this, &PictureListEditor::deleteFile);
    connect(m_clear, &QPushButton::clicked, this, &PictureListEditor::clearAll);

    m_list.load();
    showEntries(-1);
    // A list that opens empty shows no count at all until the first change.
    if (m_list.count() > 0)
        showCount();
}

QStringList PictureListEditor::choosePictureFiles(QWidget* parent)
{
    return QFileDialog::getOpenFileNames(parent, QString(), QString(),
        QStringLiteral("Pictures (*.bmp *.gif *.jpg *.jpeg *.png);;All (*)"));
}

void PictureListEditor::addFiles()
{
    const QStringList chosen = m_chooseFiles(this);
    if (chosen.isEmpty())
        return;

    std::vector<std::string> accepted;
    const auto accept = [&accepted](const QString& path) {
        accepted.push_back(PathBytes::toBytes(path).toStdString());
    };
    for (const QString& path : chosen) {
        const QFileInfo info(path);
        if (!info.exists()) {
            if (confirmDoubtfulFile(path, QStringLiteral(" cannot be found!")))
                accept(path);
        } else if (info.size() > 0) {
            accept(path);
        } else if (confirmDoubtfulFile(path, QStringLiteral(" is zero bytes in length!"))) {
            accept(path);
        }
    }

    const int selected = selectedRow();
    const WriteResult result = m_list.append(accepted);
    showEntries(selected);
    showCount();
    reportFailure(result,
        QStringLiteral("The picture list could not be saved, so the chosen "
                       "pictures were not added."));
}

bool PictureListEditor::confirmDoubtfulFile(const QString& path, const QString& problem)
{
    const QString text = QStringLiteral("The file ") + path + problem + u'\r'
        + QStringLiteral("Are you Sure you want to add it?");
    return showMessage(this, QMessageBox::Question, QStringLiteral("Error"), text,
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void PictureListEditor::deleteFile()
{
    const int row = selectedRow();
    WriteResult result = WriteResult::success();
    int nextSelection = -1;
    if (row < 0) {
        showMessage(this, QMessageBox::Critical, MessageTitle,
            m_list.count() == 0 ? QStringLiteral("List is empty!")
                                : QStringLiteral("Choose a file to delete!"));
        result = m_list.save();
    } else {
        result = m_list.removeAt(row);
        nextSelection = result ? PictureList::selectionAfterRemoval(row, m_list.count()) : row;
    }
    showEntries(nextSelection);
    showCount();
    reportFailure(result,
        QStringLiteral("The picture list could not be saved, so it was left as "
                       "it was."));
}

void PictureListEditor::clearAll()
{
    const WriteResult result = m_list.clear();
    showEntries(-1);
    showCount();
    reportFailure(result,
        QStringLiteral("The picture list could not be saved, so it was left as "
                       "it was."));
}

int PictureListEditor::selectedRow() const
{
    const QList<QListWidgetItem*> selection = m_listBox->selectedItems();
    return selection.isEmpty() ? -1 : m_listBox->row(selection.first());
}

void PictureListEditor::showEntries(int selectedRow)
{
    m_listBox->clear();
    for (const std::string& entry : m_list.entries())
        m_listBox->addItem(PathBytes::toDisplay(PathBytes::toText(entry)));
    if (selectedRow >= 0 && selectedRow < m_listBox->count())
        m_listBox->setCurrentRow(selectedRow);
}

void PictureListEditor::showCount()
{
    m_count->setText(QString::number(m_list.count()));
}

void PictureListEditor::reportFailure(const WriteResult& result, const QString& what)
{
    if (!result)
        showSaveFailure(this, what, QString::fromStdString(result.reason()));
}

} // namespace canvasfall
