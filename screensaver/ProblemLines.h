#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace canvasfall {

// The error output's lines about many things of one kind that went wrong at once: the first few
// by name, the others counted in one more line, so that a list of thousands of missing pictures,
// or a folder as large as a disk with hundreds of unreadable folders in it, does not flood it.
class ProblemLines {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // How many lines name a problem of their own; the rest are counted.
    static constexpr int NamedLines = 5;

    // report must outlive this object.
    explicit ProblemLines(const Reporter& report)
        : m_report(report)
    {
    }

    // Reports line while fewer than NamedLines have been reported, and counts it otherwise.
    void add(const std::string& line);

    // The line that counts the problems not named, if there were any: "3 more pictures of the
    // list cannot be shown either". The line for one and the line for more are whole sentences
    // with the count as %1, so that each language words them its own way.
    void reportCount(std::string_view one, std::string_view many) const;

    int counted() const { return m_counted; }

private:
    const Reporter& m_report;
    int m_named = 0;
    int m_counted = 0;
};

} // namespace canvasfall
