#include "platform/win32/screensaver/WicPictureFormats.h"

#include "platform/win32/screensaver/PictureHeader.h"
#include "platform/win32/screensaver/WicPictureDecoder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <objbase.h>
#include <string>
#include <vector>
#include <windows.h>

using namespace canvasfall;
using canvasfall::win32::PictureHeader;
using canvasfall::win32::WicPictureDecoder;
using canvasfall::win32::WicPictureFormats;

namespace {

TEST(WicPictureFormatsTest, ListsWhatTheSystemsDecodersRead)
{
    const std::vector<std::string> extensions = WicPictureFormats::extensions();
    for (const char* name : { "bmp", "gif", "jpeg", "jpg", "png", "tif", "tiff" }) {
        EXPECT_NE(std::find(extensions.begin(), extensions.end(), name), extensions.end()) << name;
    }
    EXPECT_TRUE(std::is_sorted(extensions.begin(), extensions.end()));
    EXPECT_EQ(std::adjacent_find(extensions.begin(), extensions.end()), extensions.end());
    for (const std::string& extension : extensions) {
        EXPECT_FALSE(extension.empty());
        EXPECT_EQ(extension.find_first_of(".,; ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
            << extension;
    }
    // Windows lists HEIC and AVIF where its HEIF and AV1 extensions are installed; Wine 8 has
    // no such codecs, which the log says, so that a run on a real Windows can be told apart.
    const bool heif = std::find(extensions.begin(), extensions.end(), "heic") != extensions.end();
    const bool avif = std::find(extensions.begin(), extensions.end(), "avif") != extensions.end();
    std::string listed;
    for (const std::string& extension : extensions)
        listed += " " + extension;
    std::printf("WIC here reads%s (HEIC: %s, AVIF: %s)\n", listed.c_str(), heif ? "yes" : "no",
        avif ? "yes" : "no");
}

TEST(WicPictureFormatsTest, MakesTheFileDialogsTwoChoices)
{
    const std::wstring filter = WicPictureFormats::dialogFilter({ "bmp", "heic", "jpg" });
    const std::wstring expected(L"Pictures (*.bmp;*.heic;*.jpg)\0*.bmp;*.heic;*.jpg\0"
                                L"All (*.*)\0*.*\0",
        sizeof(L"Pictures (*.bmp;*.heic;*.jpg)\0*.bmp;*.heic;*.jpg\0All (*.*)\0*.*\0")
                / sizeof(wchar_t)
            - 1);
    EXPECT_EQ(filter, expected);
    // The dialog reads the list up to two NULs in a row: the string's own ends it.
    EXPECT_EQ(filter.c_str()[filter.size()], L'\0');
    EXPECT_EQ(filter.back(), L'\0');
}

TEST(WicPictureFormatsTest, TheHeaderCheckLeavesHeifPicturesToTheirDecoder)
{
    // The start of a HEIC and of an AVIF file: the check of the declared size does not know
    // them and must not refuse them, so that a system with their codecs shows them.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("canvasfall-heif-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        std::string start;
    } cases[] = {
        { "photo.heic",
            std::string("\0\0\0\x18"
                        "ftypheic\0\0\0\0mif1heic",
                24) },
        { "photo.avif",
            std::string("\0\0\0\x1c"
                        "ftypavif\0\0\0\0avifmif1miaf",
                28) },
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = folder / c.name;
        std::ofstream(file, std::ios::binary) << c.start << std::string(64, '\0');
        EXPECT_EQ(PictureHeader::read(file), std::nullopt) << c.name;
        WicPictureDecoder decoder({ 40, 30 }, FitMode::ShrinkLargerThanScreen, 0x000000);
        const std::optional<std::string> reason = decoder.decode(file.string());
        ASSERT_TRUE(reason.has_value()) << c.name;
        EXPECT_EQ(reason->find("too large"), std::string::npos) << *reason;
    }
    std::filesystem::remove_all(folder);
    CoUninitialize();
}

} // namespace
