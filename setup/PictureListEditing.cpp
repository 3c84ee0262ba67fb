#include "PictureListEditing.h"

#include "DialogPrompts.h"
#include "DialogTexts.h"
#include "store/ListEntryPath.h"

#include <system_error>

namespace canvasfall {

PictureListEditing::PictureListEditing(PictureListFile file, DialogPrompts& prompts)
    : m_list(std::move(file))
    , m_prompts(prompts)
{
}

bool PictureListEditing::tellReadFailure()
{
    if (m_list.readError().empty())
        return false;
    m_prompts.tellFailure(DialogTexts::listNotReadWhole(), m_list.readError());
    return true;
}

bool PictureListEditing::accepts(const std::string& entry)
{
    const std::filesystem::path path = ListEntryPath::pathOf(entry);
    std::error_code error;
    const bool missing = !std::filesystem::exists(path, error);
    if (!missing) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // A size that cannot be read (a folder, say) is not known to be zero.
        if (error || size > 0)
            return true;
    }
    return m_prompts.ask(
        DialogTexts::questionTitle(), DialogTexts::doubtfulFileQuestion(entry, missing));
}

std::optional<int> PictureListEditing::addFiles(int selectedRow)
{
    const std::vector<std::string> chosen = m_prompts.choosePictureFiles();
    if (chosen.empty())
        return std::nullopt;
    std::vector<std::string> accepted;
    for (const std::string& entry : chosen) {
        if (accepts(entry))
            accepted.push_back(entry);
    }
    reportFailure(m_list.append(accepted), DialogTexts::picturesNotAdded());
    return selectedRow;
}

std::optional<int> PictureListEditing::addFolder(int selectedRow)
{
    const DialogPrompts::FolderChoice chosen = m_prompts.choosePictureFolder();
    if (!chosen.failure.empty()) {
        m_prompts.tellFailure(DialogTexts::folderDialogFailed(), chosen.failure);
        return std::nullopt;
    }
    if (chosen.path.empty())
        return std::nullopt;
    // The folder is read when a run starts, so pictures put into it later are shown too; an
    // empty folder is only empty for now, and is added without a question.
    reportFailure(m_list.append({ chosen.path }), DialogTexts::folderNotAdded());
    return selectedRow;
}

std::optional<int> PictureListEditing::deleteFile(int selectedRow)
{
    if (selectedRow < 0) {
        m_prompts.tell(DialogPrompts::Icon::Error, std::string(DialogTexts::MessageTitle),
            m_list.count() == 0 ? DialogTexts::listIsEmpty() : DialogTexts::chooseFileToDelete());
        // The file is brought in line with the list all the same.
        reportFailure(m_list.save(), DialogTexts::listLeftAsItWas());
        return -1;
    }
    const WriteResult result = m_list.removeAt(selectedRow);
    reportFailure(result, DialogTexts::listLeftAsItWas());
    return result ? PictureList::selectionAfterRemoval(selectedRow, m_list.count()) : selectedRow;
}

std::optional<int> PictureListEditing::clearAll()
{
    reportFailure(m_list.clear(), DialogTexts::listLeftAsItWas());
    return -1;
}

void PictureListEditing::reportFailure(const WriteResult& result, const std::string& what)
{
    if (!result)
        m_prompts.tellFailure(what, result.reason());
}

} // namespace canvasfall
