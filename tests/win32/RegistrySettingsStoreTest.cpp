#include "platform/win32/store/RegistrySettingsStore.h"

#include "platform/win32/system/WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

using namespace canvasfall;
using canvasfall::win32::RegistrySettingsStore;
using canvasfall::win32::toWide;

namespace {

// Each test keeps its settings under a key of its own, removed before and after.
class RegistrySettingsStoreTest : public testing::Test {
protected:
    const std::wstring subKey = L"Software\\Canvasfall tests\\"
        + toWide(testing::UnitTest::GetInstance()->current_test_info()->name());
    RegistrySettingsStore store { subKey };

    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str()); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, subKey.c_str()); }

    // A value as another program (an earlier installation, regedit) would have written it.
    void setRaw(const wchar_t* name, const std::wstring& text)
    {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), name, REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
    }

    std::optional<std::wstring> raw(const wchar_t* name)
    {
        wchar_t text[256] {};
        DWORD bytes = sizeof text;
        if (RegGetValueW(
                HKEY_CURRENT_USER, subKey.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &bytes)
            != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(text);
    }
};

} // namespace

TEST_F(RegistrySettingsStoreTest, MissingKeyAndMissingStoreReadAsDefault)
{
    EXPECT_FALSE(store.value("Paint"));
    EXPECT_EQ(store.read("Paint", "1"), "1");
    ASSERT_TRUE(store.write("Delay", "5"));
    EXPECT_FALSE(store.contains("Paint"));
    EXPECT_EQ(store.read("Delay", "1"), "5");
}

TEST_F(RegistrySettingsStoreTest, ValuesRoundTripAsRegistryStrings)
{
    struct Case {
        const char* key;
        const char* utf8;
        const wchar_t* utf16;
    };
    const Case cases[] = {
        { "Speed", "24080", L"24080" },
        { "SoundOff", "", L"" },
        { "WebsiteUrl", "https://example.org/M\u00fchle?a=1&b=2",
            L"https://example.org/M\u00fchle?a=1&b=2" },
        // Beyond the basic plane: one character, two UTF-16 units.
        { "Caption", "\U0001F3A8 Farben \u65E5\u672C", L"\U0001F3A8 Farben \u65E5\u672C" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.write(c.key, c.utf8)) << c.key;
        EXPECT_EQ(store.value(c.key), c.utf8) << c.key;
        EXPECT_EQ(raw(toWide(c.key).c_str()), c.utf16) << c.key;
    }
    // What another program wrote in UTF-16 reads as UTF-8.
    setRaw(L"Legend", L"\u00C9t\u00E9");
    EXPECT_EQ(store.value("Legend"), "\u00C9t\u00E9");
}

TEST_F(RegistrySettingsStoreTest, NamesMatchWithoutRegardToCase)
{
    setRaw(L"Midi3", L"0");
    EXPECT_EQ(store.value("MIDI3"), "0");
    EXPECT_EQ(store.value("midi3"), "0");
    ASSERT_TRUE(store.write("MIDI3", "1"));
    EXPECT_EQ(raw(L"Midi3"), L"1");
    EXPECT_EQ(store.value("Midi3"), "1");
}

TEST_F(RegistrySettingsStoreTest, SeveralKeysAreWrittenAllOrNone)
{
    ASSERT_TRUE(store.write({ { "Paint", "3" }, { "BG", "2" }, { "SetReg", "2" } }));
    EXPECT_EQ(store.value("Paint"), "3");
    EXPECT_EQ(store.value("BG"), "2");
    EXPECT_EQ(store.value("SetReg"), "2");

    // The registry refuses a value name longer than 16383 characters, after two values of this
    // write have been stored: they are put back, the new one deleted again.
    const WriteResult failed = store.write({ { "Paint", "0" }, { "Filter", "7" }, { "Paint", "4" },
        { std::string(20000, 'k'), "1" } });
    EXPECT_FALSE(failed);
    EXPECT_NE(
        failed.reason().find("HKEY_CURRENT_USER\\Software\\Canvasfall tests"), std::string::npos)
        << failed.reason();
    EXPECT_EQ(store.value("Paint"), "3");
    EXPECT_FALSE(store.contains("Filter"));
    EXPECT_EQ(store.value("BG"), "2");

    // A NUL would cut the text short in the registry; nothing of such a write is stored.
    EXPECT_FALSE(store.write({ { "Delay", "9" }, { "Speed", std::string("1\0002", 3) } }));
    EXPECT_FALSE(store.contains("Delay"));
}

TEST(RegistrySettingsStoreLocation, IsWhereEarlierInstallationsKeptTheirSettings)
{
    EXPECT_EQ(RegistrySettingsStore().location(),
        "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Canvasfall\\Config");
}
