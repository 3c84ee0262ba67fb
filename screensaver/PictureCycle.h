#pragma once

#include "PictureDecoder.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace canvasfall {

// The picture list walked in a circle, one change every DelaySeconds after a painting has ended,
// and the choice of what to show when an entry cannot be shown.
class PictureCycle {
public:
    static constexpr int TickLimit = 32767;

    // An empty list shows defaultPicture alone.
    PictureCycle(std::vector<std::string> entries, std::string defaultPicture, int delaySeconds);

    const std::vector<std::string>& entries() const { return m_entries; }
    int selectedIndex() const { return m_selected; }
    int nextIndex() const { return m_nextIndex; }
    int lastIndex() const { return static_cast<int>(m_entries.size()) - 1; }
    int delayTicks() const { return m_delayTicks; }

    // One second of Timer2. True when the delay has just run out: the next entry is then
    // selected and the caller changes the picture. The count stops at TickLimit, where it can
    // never again equal the delay, so a cycle that no painting restarts just stays.
    bool tick();

    // A painting has ended: the delay counts from here.
    void paintingFinished() { m_delayTicks = 0; }

    // Selects entry NextIndex and moves NextIndex on, wrapping after the last entry.
    void selectNext();

    // What to show: the picture the decoder read last, from path, or, when nothing could be
    // read, the picture built into the program.
    struct Shown {
        std::string path; // empty for the built-in picture
        bool builtIn = false;
    };
    using Reporter = std::function<void(const std::string& line)>;

    // How many of the entries that fail in one change are named, one line each; the rest are
    // counted in one more line, so a list of thousands of missing files does not flood the output.
    static constexpr int NamedFailuresPerChange = 5;

    // Reads the selected entry. An entry that cannot be shown is skipped for the next one, until
    // every entry has been tried; then the default picture, and when that fails as well, the
    // picture built into the program. Each entry that fails is reported once per run: the first
    // NamedFailuresPerChange of a change by name, the others in a count.
    Shown loadSelected(PictureDecoder& decoder, const Reporter& report);

private:
    struct Failures {
        const Reporter& report;
        int named = 0;
        int unnamed = 0;
    };
    Shown findShowable(PictureDecoder& decoder, Failures& failures);
    bool tryLoad(const std::string& path, PictureDecoder& decoder, Failures& failures);

    std::vector<std::string> m_entries;
    std::string m_defaultPicture;
    int m_delaySeconds;
    int m_selected = 0;
    int m_nextIndex = 0;
    int m_delayTicks = 0;
    std::unordered_set<std::string> m_reported;
};

} // namespace canvasfall
