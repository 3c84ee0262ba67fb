/*
 * Holds one translator for the whole process in a function-local static, which setTranslator
 * replaces and translate reads. translate falls back to the English source when no translator is
 * set or the translator answers with an empty string. withValues then fills %1 to %9 in the
 * result.
 */
#include "Translation.h"

#include <vector>

namespace canvasfall {

namespace {

Translator& currentTranslator()
{
    static Translator translator;
    return translator;
}

} // namespace

void setTranslator(Translator translator)
{
    currentTranslator() = std::move(translator);
}

std::string translate(const char* context, const char* source)
{
    const Translator& translator = currentTranslator();
    if (!translator)
        return source;
    std::string translated = translator(context, source);
    // An empty answer counts as no translation, so the source is shown rather than a blank.
    return translated.empty() ? std::string(source) : translated;
}

std::string withValues(std::string_view text, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> given(values);
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A digit beyond the values given, as %3 with two values, is copied as it stands.
        if (text[i] == '%' && next >= '1' && next <= '9'
            && std::size_t(next - '1') < given.size()) {
            filled += given[std::size_t(next - '1')];
            ++i;
            continue;
        }
        filled += text[i];
    }
    return filled;
}

} // namespace canvasfall
