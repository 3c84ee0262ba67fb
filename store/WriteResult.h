#pragma once

#include <string>
#include <utility>

namespace canvasfall {

// The outcome of a write: success, or the reason it failed in words a person can read (UTF-8).
class WriteResult {
public:
    static WriteResult success() { return WriteResult({}); }
    static WriteResult failure(std::string reason) { return WriteResult(std::move(reason)); }

    bool succeeded() const { return m_reason.empty(); }
    explicit operator bool() const { return succeeded(); }
    const std::string& reason() const { return m_reason; }

private:
    explicit WriteResult(std::string reason)
        : m_reason(std::move(reason))
    {
    }
    std::string m_reason;
};

} // namespace canvasfall
