#include "platform/win32/system/ResourceTranslations.h"

#include "startup/CommandLine.h"
#include "store/Translation.h"

#include <gtest/gtest.h>

using namespace canvasfall::win32;

namespace {

// The program whose string tables are read: the build's Canvasfall.scr, named on the command line.
const wchar_t* programPath = nullptr;

class ResourceTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(programPath, nullptr) << "usage: win32_translation_tests PATH\\Canvasfall.scr";
        m_program = LoadLibraryExW(
            programPath, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_program, nullptr) << "cannot load the program's resources";
    }
    void TearDown() override
    {
        if (m_program != nullptr)
            FreeLibrary(m_program);
    }
    HMODULE m_program = nullptr;
};

} // namespace

// The tables hold the .ts files' texts as they are: quotes, backslashes, line breaks and letters
// beyond ASCII come through unchanged, and a language's regional variants read its table.
TEST_F(ResourceTranslationsTest, FindsTheTranslationsOfTheLanguage)
{
    struct Case {
        LANGID language;
        const char* context;
        const char* source;
        const char* translation;
    };
    const Case cases[] = {
        { MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), "DialogTexts", "Canvasfall Screensaver",
            "Canvasfall-Bildschirmschoner" },
        { MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), "DialogControls", "&About",
            "\u00dc&ber" },
        { MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), "DialogTexts", "Canvasfall Screensaver",
            "\u00c9conomiseur d\u2019\u00e9cran Canvasfall" },
        { MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), "DialogControls", "&About",
            "\u00c0 &propos" },
        { MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), "DialogTexts", "The file %1 cannot be found!",
            "Die Datei %1 wurde nicht gefunden!" },
    };
    for (const Case& c : cases) {
        const ResourceTranslations translations = ResourceTranslations::load(m_program, c.language);
        EXPECT_EQ(translations.find(c.context, c.source), c.translation) << c.source;
    }
}

TEST_F(ResourceTranslationsTest, KeepsLongTextsWithQuotesAndLineBreaks)
{
    const ResourceTranslations german
        = ResourceTranslations::load(m_program, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    EXPECT_EQ(german.find("DialogTexts", "The setting %1 could not be saved as \"%2\"."),
        "Die Einstellung %1 konnte nicht als \u201e%2\u201c gespeichert werden.");
    EXPECT_EQ(german.find("DialogTexts", "\nWebsite: %1"), "\nWebsite: %1");
    // The command line's help, the longest text, as the program shows it in German.
    canvasfall::setTranslator([&german](const char* context, const char* source) {
        return german.find(context, source);
    });
    const std::string help = canvasfall::usageText("Canvasfall.scr");
    canvasfall::setTranslator(nullptr);
    EXPECT_TRUE(help.starts_with("Aufruf: Canvasfall.scr [Schalter] [Option...]\n\n")) << help;
    EXPECT_NE(help.find("\"Display Properties\"\nist ge\u00f6ffnet."), std::string::npos) << help;
}

// English has no table (the sources are the texts), nor has a language the program lacks; a
// text the table lacks has no translation either.
TEST_F(ResourceTranslationsTest, HasNothingForEnglishOtherLanguagesOrUnknownTexts)
{
    for (const LANGID language : { LANGID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)),
             LANGID(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN)), LANGID(LANG_NEUTRAL) })
        EXPECT_TRUE(ResourceTranslations::load(m_program, language).empty()) << language;
    const ResourceTranslations german
        = ResourceTranslations::load(m_program, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    EXPECT_EQ(german.find("DialogTexts", "No such text"), "");
    // The context is part of the key.
    EXPECT_EQ(german.find("CommandLine", "Canvasfall Screensaver"), "");
}

int wmain(int argumentCount, wchar_t** arguments)
{
    ::testing::InitGoogleTest(&argumentCount, arguments);
    if (argumentCount >= 2)
        programPath = arguments[1];
    return RUN_ALL_TESTS();
}
