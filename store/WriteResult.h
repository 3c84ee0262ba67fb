#pragma once

#include <QString>

namespace canvasfall {

// The outcome of a write to disk: success, or the reason it failed in words a person can read.
class WriteResult {
public:
    static WriteResult success() { return WriteResult({}); }
    static WriteResult failure(QString reason) { return WriteResult(std::move(reason)); }

    bool succeeded() const { return m_reason.isEmpty(); }
    explicit operator bool() const { return succeeded(); }
    const QString& reason() const { return m_reason; }

private:
    explicit WriteResult(QString reason)
        : m_reason(std::move(reason))
    {
    }
    QString m_reason;
};

} // namespace canvasfall
