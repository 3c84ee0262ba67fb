#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// Reads the picture list's fields as its bytes arrive, so that a list of any size is read with
// little memory: the first keptEntries entries are kept, the rest only counted.
//
// The field rules: a field that starts with a double quote runs to the next quote (commas and
// line ends inside belong to it, and whatever follows the closing quote up to the separator is
// dropped); any other field runs to the next comma or line end. Blanks before a field are
// skipped, and a blank line gives no entry. Lines end in LF, CR LF or CR alone. Entries keep the
// bytes they have in the file, UTF-8 or not.
class PictureListParser {
public:
    explicit PictureListParser(std::size_t keptEntries = std::numeric_limits<std::size_t>::max());

    void feed(std::string_view bytes);
    // The end of the file, which also ends a field that runs to it.
    void finish();

    const std::vector<std::string>& entries() const { return m_entries; }
    std::vector<std::string> takeEntries() { return std::move(m_entries); }
    // Every entry read, kept or not.
    std::size_t count() const { return m_count; }

private:
    enum class State { BeforeField, Quoted, AfterQuoted, Unquoted, AfterCarriageReturn };

    void appendToField(std::string_view bytes);
    void endField();

    std::size_t m_keptEntries;
    State m_state = State::BeforeField;
    std::string m_field;
    std::vector<std::string> m_entries;
    std::size_t m_count = 0;
};

} // namespace canvasfall
