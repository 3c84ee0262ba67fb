#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>

namespace canvasfall {

class SettingsStore;

// The address kept in a setting such as WebsiteUrl; empty when the setting is missing or blank.
std::string webAddressSetting(const SettingsStore& store, std::string_view key);

// The address as a URL when it is an http or https address with a host. Anything else is
// refused: the address comes from a file a person or a program can edit, and handing, say, a
// file: address to the desktop would start a local program instead of a browser.
std::optional<QUrl> openableWebAddress(const QString& address);

// Where the package installs the user's guide, the README as one HTML page. The path is fixed
// when the program is built and never read from a setting, so it can only name that page.
QString installedUserGuide();

} // namespace canvasfall
