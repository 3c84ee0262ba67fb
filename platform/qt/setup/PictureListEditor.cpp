/*
 * Shows the picture list and turns the five buttons into calls on PictureListEditing, which owns
 * the rules and the file. Each edit gets the selected row (-1 for none). It returns either
 * nothing, meaning nothing changed, or the row to select after the change. After a change the list
 * is rebuilt in full and the count is shown again. The prompts object is handed to the editing
 * object, so it must be built first.
 */
#include "PictureListEditor.h"

#include "DialogWidgets.h"
#include "platform/qt/store/PathBytes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace canvasfall {

// m_prompts is declared before m_editing, so it exists when m_editing takes it.
PictureListEditor::PictureListEditor(PictureListFile listFile, QWidget* parent)
    : QWidget(parent)
    , m_prompts(this)
    , m_editing(std::move(listFile), m_prompts)
    , m_listBox(createControl<QListWidget>("List1", this))
    , m_count(createControl<QLabel>("lblNum", this))
    , m_countCaption(createControl<QLabel>("lblNumCaption", this))
{
    // Single selection, so selectedRow has at most one row to report.
    m_listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* buttons = new QHBoxLayout;
    // Each button calls the given PictureListEditing member on the selected row and shows the
    // result.
    const auto addButton
        = [&](const char* name, std::optional<int> (PictureListEditing::*edit)(int)) {
              auto* button = createControl<QPushButton>(name, this);
              button->setAutoDefault(false);
              buttons->addWidget(button);
              connect(button, &QPushButton::clicked, this,
                  [this, edit] { showChange((m_editing.*edit)(selectedRow())); });
          };
    addButton("CmdAdd", &PictureListEditing::addFiles);
    addButton("cmdAddFolder", &PictureListEditing::addFolder);
    addButton("cmdExcludeFolder", &PictureListEditing::excludeFolder);
    // Clear All takes no row, so it is wired separately.
    auto* clear = createControl<QPushButton>("cmdClear", this);
    clear->setAutoDefault(false);
    buttons->addWidget(clear);
    connect(clear, &QPushButton::clicked, this, [this] { showChange(m_editing.clearAll()); });
    addButton("CmdDelete", &PictureListEditing::deleteFile);
    buttons->addStretch();
    buttons->addWidget(m_count);
    buttons->addWidget(m_countCaption);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listBox, 1);
    layout->addLayout(buttons);

    m_editing.load();
    // The freshly loaded list is shown with no row selected.
    showEntries(-1);
    // A list that opens empty shows no count at all until the first change.
    if (count() > 0)
        showCount();
}

int PictureListEditor::selectedRow() const
{
    const QList<QListWidgetItem*> selection = m_listBox->selectedItems();
    // -1 when nothing is selected.
    return selection.isEmpty() ? -1 : m_listBox->row(selection.first());
}

void PictureListEditor::showChange(std::optional<int> selection)
{
    if (!selection)
        return;
    showEntries(*selection);
    showCount();
}

void PictureListEditor::showEntries(int selectedRow)
{
    m_listBox->clear();
    for (const std::string& entry : m_editing.list().entries())
        m_listBox->addItem(PathBytes::toDisplay(PathBytes::toText(entry)));
    // A row outside the rebuilt list selects nothing, for example a row equal to the new count.
    if (selectedRow >= 0 && selectedRow < m_listBox->count())
        m_listBox->setCurrentRow(selectedRow);
}

void PictureListEditor::showCount()
{
    // Both the number and its caption come from the list, so their wording stays with the setup
    // core.
    const PictureList::CountText text = m_editing.list().countText();
    m_count->setText(QString::fromStdString(text.number));
    m_countCaption->setText(QString::fromStdString(text.caption));
}

} // namespace canvasfall
