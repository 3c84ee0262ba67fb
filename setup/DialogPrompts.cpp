/*
 * Joins what failed and the system's reason, a blank line apart, in one warning box.
 */
#include "DialogPrompts.h"

#include "DialogTexts.h"

namespace canvasfall {

void DialogPrompts::tellFailure(const std::string& what, const std::string& reason)
{
    tell(Icon::Warning, std::string(DialogTexts::MessageTitle), what + "\n\n" + reason);
}

} // namespace canvasfall
