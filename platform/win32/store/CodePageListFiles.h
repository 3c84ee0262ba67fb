#pragma once

#include "store/StoreFiles.h"

#include <string>
#include <string_view>

namespace canvasfall::win32 {

// The picture list as Windows programs have long written it: in the system's ANSI code page.
// Reading decides per file: text that is valid UTF-8 (with or without a byte-order mark) is
// UTF-8, anything else is the ANSI code page; the list's rules then see UTF-8 either way.
// Writing uses the ANSI code page whenever every character fits it, so older readers of the list
// still read it, and UTF-8 only when some path cannot be written otherwise. Every other request
// goes to the files underneath unchanged.
class CodePageListFiles final : public StoreFiles {
public:
    explicit CodePageListFiles(StoreFiles& files);

    // The list's bytes as UTF-8 text.
    static std::string textFromDisk(std::string_view bytes);
    // The list's UTF-8 text as the bytes to write.
    static std::string textForDisk(std::string_view text);

    bool isVisibleFile(const std::filesystem::path& path) const override;
    FileVersion version(const std::filesystem::path& path) const override;
    std::optional<std::string> read(
        const std::filesystem::path& path, const Piece& piece) const override;
    WriteResult withLock(
        const std::filesystem::path& path, const std::function<WriteResult()>& work) override;
    WriteResult replace(const std::filesystem::path& path, std::string_view content) override;

private:
    StoreFiles& m_files;
};

} // namespace canvasfall::win32
