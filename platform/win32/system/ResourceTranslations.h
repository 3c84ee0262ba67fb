#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <windows.h>

namespace canvasfall::win32 {

// The program's texts in one language, from the string tables that the build writes into the
// program from the translators' .ts files (cmake/StringTableFromTs.cmake). In the table of a
// language, string FirstId + 2n is the key of a text (its context, U+0004, its English source)
// and FirstId + 2n + 1 its translation. English has no table: the English source is the text.
class ResourceTranslations {
public:
    // Must match the generator's FirstId.
    static constexpr unsigned FirstId = 4096;

    // The table of the language's primary language (German for de-AT as for de-DE) in the
    // module; an empty one when the module has none for it.
    static ResourceTranslations load(HMODULE module, LANGID language);

    bool empty() const { return m_texts.empty(); }
    // The translation in UTF-8; an empty text when the table has none for it.
    std::string find(std::string_view context, std::string_view source) const;

private:
    std::unordered_map<std::string, std::string> m_texts;
};

} // namespace canvasfall::win32
