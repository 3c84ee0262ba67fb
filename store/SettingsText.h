#pragma once

#include "SettingEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace canvasfall {

// The settings file's bytes, parsed once: which line of the Config section holds which key, so
// that every key is found again without reading the file a second time, and the bytes with some
// keys set, every other byte kept as it was.
//
// Lines end in LF, CR LF or CR alone. Byte-order marks at the start of the file come before the
// first line. Key names match without regard to case, and the first line with a key is the one
// that counts. Bytes that are not UTF-8 stay as they are, in the values read too.
class SettingsText {
public:
    SettingsText() = default;
    explicit SettingsText(std::string content);

    const std::string& content() const { return m_content; }

    std::optional<std::string> value(std::string_view key) const;

    // The content with these keys set in the Config section, in the order given (a key given
    // twice takes its last value). A key's line is replaced, keeping its line end; a key that is
    // not there is added after the section's last line that is not blank, and a file without a
    // Config section gets one at its end. New lines end like the file's first line.
    std::string withValues(const std::vector<SettingEntry>& entries) const;

private:
    struct KeyLine {
        std::size_t keyHash;
        std::size_t start; // the line's first byte
        std::size_t length; // without its line end
    };

    std::optional<KeyLine> find(std::string_view key) const;

    std::string m_content;
    // The Config section's key lines, by the hash of their folded key and then in file order.
    std::vector<KeyLine> m_keyLines;
    std::string m_lineEnd = "\n";
    bool m_hasSection = false;
    // Where a key that is not there yet goes: after the section's last line that is not blank.
    std::size_t m_insertAt = 0;
    bool m_insertNeedsLineEnd = false; // that line is the file's last and has no line end
    bool m_hasLines = false;
    bool m_lastLineHasLineEnd = false;
    bool m_lastLineBlank = true;
};

} // namespace canvasfall
