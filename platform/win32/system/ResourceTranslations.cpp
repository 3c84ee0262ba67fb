#include "ResourceTranslations.h"

#include "WideText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace canvasfall::win32 {

namespace {

constexpr char KeySeparator = '\x04';

std::string keyOf(std::string_view context, std::string_view source)
{
    std::string key(context);
    key += KeySeparator;
    key += source;
    return key;
}

// The sixteen strings of one block of a string table in exactly that language, each a count of
// UTF-16 units and the units; an absent string has the count 0. LoadStringW would pick the
// language itself, from the thread's, and fall back to others.
std::optional<std::vector<std::wstring>> stringBlock(
    HMODULE module, unsigned block, LANGID language)
{
    const HRSRC resource = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(block), language);
    if (resource == nullptr)
        return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, resource);
    const auto* units = static_cast<const wchar_t*>(loaded ? LockResource(loaded) : nullptr);
    if (units == nullptr)
        return std::nullopt;
    const std::size_t size = SizeofResource(module, resource) / sizeof(wchar_t);
    std::vector<std::wstring> strings;
    std::size_t at = 0;
    for (int index = 0; index < 16 && at < size; ++index) {
        const std::size_t length = std::min<std::size_t>(units[at], size - at - 1);
        strings.emplace_back(units + at + 1, length);
        at += 1 + length;
    }
    strings.resize(16);
    return strings;
}

} // namespace

ResourceTranslations ResourceTranslations::load(HMODULE module, LANGID language)
{
    ResourceTranslations translations;
    const LANGID table = MAKELANGID(PRIMARYLANGID(language), SUBLANG_NEUTRAL);
    if (PRIMARYLANGID(language) == LANG_NEUTRAL || PRIMARYLANGID(language) == LANG_ENGLISH)
        return translations;
    std::optional<std::vector<std::wstring>> strings;
    unsigned loadedBlock = 0;
    // String id n lives in block n / 16 + 1, at n % 16; the pairs go on until a key is missing.
    for (unsigned id = FirstId; id + 1 <= 0xFFFF; id += 2) {
        if (id / 16 + 1 != loadedBlock) {
            loadedBlock = id / 16 + 1;
            strings = stringBlock(module, loadedBlock, table);
        }
        if (!strings || (*strings)[id % 16].empty())
            break;
        const std::wstring& translation = (*strings)[(id + 1) % 16];
        if (!translation.empty())
            translations.m_texts.emplace(toUtf8((*strings)[id % 16]), toUtf8(translation));
    }
    return translations;
}

std::string ResourceTranslations::find(std::string_view context, std::string_view source) const
{
    const auto found = m_texts.find(keyOf(context, source));
    return found == m_texts.end() ? std::string() : found->second;
}

} // namespace canvasfall::win32
