/*
 * Reads a caption where '&' marks the access key and "&&" stands for a literal ampersand.
 */
#include "DialogControl.h"

#include <cctype>

namespace canvasfall {

std::string DialogControl::plainCaption() const
{
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&&" stands for one '&'; a lone '&' only marks the next character.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

char DialogControl::accessKey() const
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        // This skips the second '&' of "&&", so "R&&D" marks no key.
        ++i;
    }
    return 0;
}

std::string DialogControl::spokenName() const
{
    return accessibleName.empty() ? plainCaption() : accessibleName;
}

} // namespace canvasfall
