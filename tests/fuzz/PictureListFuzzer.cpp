// The picture list reader on any bytes: it must not fault, and every entry the dialog could write
// back must read back the same.

#include "store/PictureListFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using canvasfall::PictureListFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> entries
        = PictureListFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::string> writable;
    for (const std::string& entry : entries) {
        if (entry.find_first_of("\"\r\n") == std::string::npos)
            writable.push_back(entry);
    }
    if (PictureListFile::parse(PictureListFile::format(writable)) != writable)
        std::abort();
    return 0;
}
