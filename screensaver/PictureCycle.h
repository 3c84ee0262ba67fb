#pragma once

#include "PictureDecoder.h"
#include "PictureOrder.h"
#include "ProblemLines.h"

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

    // An empty list shows defaultPicture alone. The entries come in list order, or, shuffled,
    // in a new random order every round, drawn from random, which must outlive the cycle.
    PictureCycle(std::vector<std::string> entries, std::string defaultPicture, int delaySeconds);
    PictureCycle(std::vector<std::string> entries, std::string defaultPicture, int delaySeconds,
        ShuffleMode shuffle, RandomSource& random);

    const std::vector<std::string>& entries() const { return m_entries; }
    // The entry loaded by the next loadSelected.
    int selectedIndex() const { return static_cast<int>(m_order.current()); }
    // The entry the next change selects.
    int nextIndex() const
    {
        return static_cast<int>(m_beforeFirst ? m_order.current() : m_order.upcoming());
    }
    int lastIndex() const { return static_cast<int>(m_entries.size()) - 1; }
    int delayTicks() const { return m_delayTicks; }

    // One second of Timer2. True when the delay has just run out: the next entry is then
    // selected and the caller changes the picture. The count stops at TickLimit, where it can
    // never again equal the delay, so a cycle that no painting restarts just stays.
    bool tick();
    // The same count without the selection, for a caller that selected and read the next entry
    // ahead, while the picture before it was on the screen (selectNext, then loadSelected).
    bool countTick();

    // A painting has ended: the delay counts from here.
    void paintingFinished() { m_delayTicks = 0; }

    // Selects entry NextIndex and moves NextIndex on: in list order it wraps after the last
    // entry; shuffled, a new round begins.
    void selectNext();

    // The list as it is once the folders it names have been walked, which a run does while it
    // already shows pictures. The cycle goes on over entries from shown, the entry on the screen
    // (empty for the built-in picture): in list order the next change selects the entry after
    // shown, or the first one when shown is not in the list; shuffled, a new round of every entry
    // begins, and never with shown. The delay's count goes on.
    void takeEntries(std::vector<std::string> entries, const std::string& shown);

    // Leaves out the pictures found in the list's folders that are narrower or lower than
    // minimumSide, without a word: a folder holds icons and thumbnails besides photographs. The
    // files the list names itself (listedEntries), chosen one by one, and the default picture
    // are shown whatever their size. 0, as before it is called, leaves nothing out.
    void setMinimumPictureSize(int minimumSide, const std::vector<std::string>& listedEntries);
    std::vector<std::string> listedEntries() const
    {
        return { m_listedEntries.begin(), m_listedEntries.end() };
    }

    // True while the list has no entry of its own, and the default picture stands in for it.
    bool standsIn() const { return m_listEmpty; }

    // What to show: the picture the decoder read last, from path, or, when nothing could be
    // read, the picture built into the program.
    struct Shown {
        std::string path; // empty for the built-in picture
        bool builtIn = false;
        // The list had nothing to show: the default picture or the built-in one stands in for it.
        bool standIn = false;
    };
    using Reporter = ProblemLines::Reporter;

    // How many of the entries that fail in one change are named, one line each; the rest are
    // counted in one more line, so a list of thousands of missing files does not flood the output.
    static constexpr int NamedFailuresPerChange = ProblemLines::NamedLines;

    // Reads the selected entry. An entry that cannot be shown is skipped for the next one, until
    // every entry has been tried (an entry that comes again in a new round is not read twice); then
    // the default picture, and when that fails as well, the picture built into the program. Each
    // entry that fails is reported once per run: the first NamedFailuresPerChange of a change by
    // name, the others in a count; an entry the decoder refuses quietly is skipped unreported.
    Shown loadSelected(PictureDecoder& decoder, const Reporter& report);

private:
    Shown findShowable(PictureDecoder& decoder, ProblemLines& failures);
    bool tryLoad(const std::string& path, PictureDecoder& decoder, ProblemLines& failures);

    bool m_listEmpty; // before the entries, which the default picture fills when it is
    std::vector<std::string> m_entries;
    std::string m_defaultPicture;
    int m_delaySeconds;
    ShuffleMode m_shuffle;
    RandomSource& m_random;
    PictureOrder m_order;
    // The picture on the screen is not the order's current entry, which the next change selects:
    // the order began anew under it when the list was taken in.
    bool m_beforeFirst = false;
    int m_delayTicks = 0;
    std::unordered_set<std::string> m_reported;
    int m_minimumSide = 0;
    std::unordered_set<std::string> m_listedEntries;
};

} // namespace canvasfall
