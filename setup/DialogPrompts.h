#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace canvasfall {

// What the dialog's flows need of the platform: its message boxes, its file and folder choosers
// and the system's way of opening an address or a file. Texts and paths are UTF-8.
class DialogPrompts {
public:
    enum class Icon { Information, Warning, Question, Error };

    // The folder the person picked (empty when the choice was cancelled), or why no folder
    // dialog could be shown.
    struct FolderChoice {
        std::string path;
        std::string failure;
    };

    virtual ~DialogPrompts() = default;

    // A message with an OK button; the text is shown as typed, never read as markup.
    virtual void tell(Icon icon, const std::string& title, const std::string& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool ask(const std::string& title, const std::string& text) = 0;
    // Picture files, as list entries in the order chosen; none when cancelled.
    virtual std::vector<std::string> choosePictureFiles() = 0;
    virtual FolderChoice choosePictureFolder() = 0;
    // Hands a checked web address to the browser; false when the system cannot take it.
    virtual bool openWebAddress(const std::string& address) = 0;
    virtual void openFile(const std::filesystem::path& file) = 0;

    // Tells that something could not be saved or done, with the system's reason under it.
    void tellFailure(const std::string& what, const std::string& reason);
};

} // namespace canvasfall
