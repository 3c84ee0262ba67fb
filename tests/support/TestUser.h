#pragma once

#include <QString>
#include <pwd.h>

namespace canvasfall {

// Desktops refuse to run as root, and so do some screensaver hosts. When a test runs as root (as
// CI does), its desktop and the desktop's clients run as this ordinary user instead.
inline constexpr const char* TestUserName = "canvasfall-test";

// The user, created on first use (a system user without a home or a login shell); null when it
// could not be created.
const passwd* testUser();

// Gives the user a test's folder and everything in it, so that the desktop can read the files
// the test wrote there and write its own.
void handTreeToUser(const QString& path, const passwd& user);

} // namespace canvasfall
