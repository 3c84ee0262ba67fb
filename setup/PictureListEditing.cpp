#include "PictureListEditing.h"

#include "DialogPrompts.h"
#include "DialogTexts.h"
#include "store/ListEntryPath.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace canvasfall {

PictureListEditing::PictureListEditing(PictureListFile file, DialogPrompts& prompts)
    : m_list(file)
    , m_excluded(ExcludedFoldersFile::besideList(file))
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

namespace {

namespace fs = std::filesystem;

// A folder as the dialog compares it: where it really is, as far as it is there.
fs::path resolved(const std::string& entry)
{
    std::error_code error;
    const fs::path path = ListEntryPath::pathOf(entry);
    fs::path real = fs::weakly_canonical(path, error);
    return (error ? path : real).lexically_normal();
}

// True when inner lies below outer, at any depth.
bool lies(const fs::path& inner, const fs::path& outer)
{
    auto at = inner.begin();
    for (auto part = outer.begin(); part != outer.end(); ++part, ++at) {
        // A separator at the end of outer gives an empty last part, which any name continues.
        if (part->empty() && std::next(part) == outer.end())
            break;
        if (at == inner.end() || *at != *part)
            return false;
    }
    return at != inner.end() && !at->empty();
}

} // namespace

bool PictureListEditing::isInsideListedFolder(const std::string& folder) const
{
    const fs::path chosen = resolved(folder);
    for (const std::string& entry : m_list.entries()) {
        std::error_code error;
        if (fs::is_directory(ListEntryPath::pathOf(entry), error) && lies(chosen, resolved(entry)))
            return true;
    }
    return false;
}

std::vector<std::string> PictureListEditing::excludedFolders() const
{
    return m_excluded.read();
}

std::optional<int> PictureListEditing::excludeFolder(int selectedRow)
{
    const bool namesFolder
        = std::any_of(m_list.entries().begin(), m_list.entries().end(), [](const auto& entry) {
              std::error_code error;
              return fs::is_directory(ListEntryPath::pathOf(entry), error);
          });
    if (!namesFolder) {
        m_prompts.tell(DialogPrompts::Icon::Information, std::string(DialogTexts::MessageTitle),
            DialogTexts::noFolderToExcludeFrom());
        return std::nullopt;
    }
    // What cannot be read is not replaced without the person's word: it may be read again later.
    std::string problem;
    std::vector<std::string> excluded = m_excluded.read(&problem);
    if (!problem.empty()
        && !m_prompts.ask(
            std::string(DialogTexts::MessageTitle), DialogTexts::excludedFoldersUnusable(problem)))
        return std::nullopt;

    const DialogPrompts::FolderChoice chosen = m_prompts.choosePictureFolder();
    if (!chosen.failure.empty()) {
        m_prompts.tellFailure(DialogTexts::excludeDialogFailed(), chosen.failure);
        return std::nullopt;
    }
    if (chosen.path.empty())
        return std::nullopt;

    const fs::path folder = resolved(chosen.path);
    const auto already = std::find_if(excluded.begin(), excluded.end(),
        [&folder](const std::string& entry) { return resolved(entry) == folder; });
    if (already != excluded.end()) {
        if (!m_prompts.ask(std::string(DialogTexts::MessageTitle),
                DialogTexts::includeAgainQuestion(*already)))
            return std::nullopt;
        excluded.erase(already);
    } else if (!isInsideListedFolder(chosen.path)) {
        m_prompts.tell(DialogPrompts::Icon::Information, std::string(DialogTexts::MessageTitle),
            DialogTexts::notInsideListedFolder(chosen.path));
        return std::nullopt;
    } else {
        excluded.push_back(chosen.path);
    }
    reportFailure(m_excluded.write(excluded), DialogTexts::folderNotExcluded());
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
