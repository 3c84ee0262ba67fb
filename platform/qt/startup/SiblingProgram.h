#pragma once

#include <QString>
#include <QStringList>

namespace canvasfall {

// The idle watcher that starts the painting program. It is a program of its own, without Qt, so
// that waiting for hours it maps no toolkit, window or sound libraries.
inline constexpr const char* IdleWatcherProgram = "canvasfall-idle";

// Canvasfall's programs are installed side by side and built side by side: each finds the others
// in its own folder, so a build tree runs its own programs and never installed ones.
QString siblingProgramPath(const QString& name);

// Replaces this process by the sibling program with the arguments. The process id stays, so a
// service manager or a terminal that started this process follows the sibling. Returns only when
// that fails, with the system's reason.
QString execSibling(const QString& name, const QStringList& arguments);

} // namespace canvasfall
