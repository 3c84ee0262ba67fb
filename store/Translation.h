#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text in a table for the translators' tools without translating it where it stands;
// the code that shows it translates it then. Qt's own definition is the same, and the cores
// build without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace canvasfall {

// Every text a person reads passes through translate(), with a context (the part of the program
// it belongs to) and its English source, so that the translators' tools find it where it is
// written. A shell that has translations hands them over once, before it builds a dialog or
// prints a line; until then, and for a text no translation has, the English source is the text.
using Translator = std::function<std::string(const char* context, const char* source)>;
void setTranslator(Translator translator);
std::string translate(const char* context, const char* source);

// The text with %1 to %9 replaced by the values in order, so that a translation may put them
// where its language wants them. A '%' followed by anything else stays as it is.
std::string withValues(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace canvasfall
