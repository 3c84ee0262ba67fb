#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace canvasfall {

// The Windows file dialog reports what was chosen as one string: a single file's full path, or,
// when several files were chosen, the folder followed by each file's name, each name preceded
// by a NUL character ("folder\0name1\0name2", no trailing NUL).

// The number of files in such a result.
std::int16_t CountFiles(std::string_view result);

// The full path of the k-th file (k from 1) of such a result. The folder and the name are joined
// with a single backslash, also when the folder is a root such as "C:\". A single-file result is
// returned as it is; a k outside 1..CountFiles(result) of a several-file result gives an empty
// string.
std::string GetFile(std::string_view result, int k);

} // namespace canvasfall
