#pragma once

#include <QString>

namespace canvasfall {

// The path by which Qt can open the file a picture list entry names. Qt hands a path to the
// system as UTF-8, so an entry that holds bytes that are not UTF-8 (see PathBytes) cannot be
// opened by its own name. Its file is found by the original bytes, without being read (O_PATH),
// and reached through that descriptor's link in /proc/self/fd for as long as this object lives.
// Any other entry is its own path.
class OpenablePath {
public:
    explicit OpenablePath(const QString& entry);
    ~OpenablePath();
    OpenablePath(const OpenablePath&) = delete;
    OpenablePath& operator=(const OpenablePath&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_descriptor = -1;
};

} // namespace canvasfall
