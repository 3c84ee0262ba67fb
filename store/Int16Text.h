#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace canvasfall {

// Decimal integer text (surrounding blanks allowed) within -32768..32767, else std::nullopt.
// The text is UTF-8; blanks are every kind of Unicode space, as at the ends of a typed value.
std::optional<std::int16_t> int16FromText(std::string_view text);

} // namespace canvasfall
