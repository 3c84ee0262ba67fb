#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace canvasfall {

class SettingsStore;

// The address kept in a setting such as WebsiteUrl; empty when the setting is missing or blank.
std::string webAddressSetting(const SettingsStore& store, std::string_view key);

// The address without the blanks around it when it is an http or https address with a host,
// written only in the characters a URL may hold ('%' starting a two-digit escape). Anything else
// is refused: the address comes from a file a person or a program can edit, handing, say, a file:
// address to the desktop would start a local program instead of a browser, and a quote, a space
// or a line break could end the address and add arguments where it is handed on as a command
// line.
std::optional<std::string> openableWebAddress(std::string_view address);

// What the dialog tells the person when openableWebAddress refused the address.
std::string refusedWebAddressMessage(std::string_view address);

} // namespace canvasfall
