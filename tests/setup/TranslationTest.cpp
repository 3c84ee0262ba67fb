/*
 * Checks withValues, which puts the listed values where %1, %2 and so on stand in a text, and
 * checks that the DialogTexts built with it follow the translator given to setTranslator. A text
 * the translator has no answer for keeps its English wording, and clearing the translator brings
 * every text back to English.
 */
#include "store/Translation.h"

#include "setup/DialogTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace canvasfall {
namespace {

// One text to fill. Every case fills it with the same two values, "A" and "b%1", and name becomes
// the generated test's name.
struct FillCase {
    const char* name;
    std::string_view text;
    std::string expected;
};

class WithValuesTest : public testing::TestWithParam<FillCase> { };

TEST_P(WithValuesTest, PutsEachValueWhereItsNumberStands)
{
    // The second value holds "%1" itself, so the cases can show that text put in from a value is
    // not scanned again for numbers.
    EXPECT_EQ(withValues(GetParam().text, { "A", "b%1" }), GetParam().expected);
}

// The last three cases expect %0, a number with no value, and a lone or trailing % to be left
// exactly as written.
INSTANTIATE_TEST_SUITE_P(Texts, WithValuesTest,
    testing::Values(FillCase { "inOrder", "%1 then %2", "A then b%1" },
        FillCase { "reordered", "%2 before %1", "b%1 before A" },
        FillCase { "repeated", "%1, %1", "A, A" },
        // A value's own '%1' is the person's text, never filled again.
        FillCase { "valueKeptAsItIs", "[%2]", "[b%1]" },
        FillCase { "numberWithoutValue", "%3 stays", "%3 stays" },
        FillCase { "percentSign", "100% and %", "100% and %" },
        FillCase { "zeroIsNoPlaceholder", "%0", "%0" }),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// A translation that puts the values in another order gets them there, and a text it lacks
// stays English.
TEST(TranslationTest, TextsBuiltWithValuesFollowTheTranslation)
{
    // Answers only for settingNotSaved's English source in the "DialogTexts" context, with the two
    // numbers swapped. Every other text gets an empty answer, which listIsEmpty's check expects to
    // come out in English.
    setTranslator([](const char* context, const char* source) -> std::string {
        if (std::string_view(context) == "DialogTexts"
            && std::string_view(source) == "The setting %1 could not be saved as \"%2\".")
            return "\"%2\" kept for %1.";
        return {};
    });
    EXPECT_EQ(DialogTexts::settingNotSaved("Speed", "12"), "\"12\" kept for Speed.");
    EXPECT_EQ(DialogTexts::listIsEmpty(), "List is empty!");
    // Clearing the translator lets the last check see the English wording again, with Speed and 12
    // in their first order.
    setTranslator({});
    EXPECT_EQ(DialogTexts::settingNotSaved("Speed", "12"),
        "The setting Speed could not be saved as \"12\".");
}

} // namespace
} // namespace canvasfall
