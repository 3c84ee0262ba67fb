// What both programs' readers of the store do with a file that is not a regular file, put where
// the settings file belongs (replaced by rename, as editors save): they end at once and say why,
// once, instead of waiting for a writer or reading without end.
#include "DiskFiles.h"
#include "platform/linux/idle/ReadOnlyStoreFiles.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace canvasfall;

namespace {

using namespace std::chrono_literals;

struct Reader {
    const char* name;
    std::function<std::unique_ptr<StoreFiles>()> create;
};

struct FileKind {
    const char* name;
    // Puts the file at path.
    std::function<void(const QString& path)> make;
    // A word of the reason, or nullptr when the file is read as any other.
    const char* reason;
};

void PrintTo(const Reader& reader, std::ostream* out)
{
    *out << reader.name;
}

void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.name;
}

void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void linkTo(const QString& target, const QString& path)
{
    ASSERT_TRUE(QFile::link(target, path));
}

const Reader Readers[] = {
    { "QtStoreFiles", [] { return std::make_unique<QtStoreFiles>(); } },
    { "ReadOnlyStoreFiles", [] { return std::make_unique<ReadOnlyStoreFiles>(); } },
};

const FileKind FileKinds[] = {
    { "Fifo", makeFifo, "FIFO" },
    { "LinkToDevZero", [](const QString& path) { linkTo("/dev/zero", path); }, "device" },
    { "Folder", [](const QString& path) { ASSERT_EQ(::mkdir(QFile::encodeName(path), 0700), 0); },
        "folder" },
    { "SparseFileOfATerabyte",
        [](const QString& path) {
            writeRaw(path, "[Config]\nIdleMinutes=7\n");
            ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t { 1 } << 40), 0);
        },
        "MiB" },
    { "LinkToARegularFile",
        [](const QString& path) {
            writeRaw(path + ".real", "[Config]\nIdleMinutes=7\n");
            linkTo(path + ".real", path);
        },
        nullptr },
};

// Everything written to the error output while it runs.
std::string errorOutputOf(const std::function<void()>& work)
{
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    work();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(capture);
    std::string output;
    for (int c; (c = std::fgetc(capture)) != EOF;)
        output += char(c);
    std::fclose(capture);
    return output;
}

class FileKindsTest : public ::testing::TestWithParam<std::tuple<Reader, FileKind>> {
protected:
    const Reader& reader() const { return std::get<0>(GetParam()); }
    const FileKind& kind() const { return std::get<1>(GetParam()); }
    QString path() const { return m_dir.filePath("Canvasfall.ini"); }

    QTemporaryDir m_dir;
};

TEST_P(FileKindsTest, IsReadAtOnceOrRefusedWithItsReasonSaidOnce)
{
    kind().make(path());
    const std::unique_ptr<StoreFiles> files = reader().create();
    // A reader that would take in more than the store ever reads is stopped here, by the piece.
    const auto readOnce = [&] {
        std::string content;
        const std::optional<std::string> problem
            = files->read(PathBytes::toPath(path()), [&](std::string_view piece) {
                  content.append(piece);
                  if (content.size() > StoreFiles::MaximumFileBytes)
                      throw std::length_error("read without end");
              });
        return std::pair(content, problem);
    };
    std::string output;
    auto reading = std::async(std::launch::async, [&] {
        std::pair<std::string, std::optional<std::string>> result;
        output = errorOutputOf([&] {
            result = readOnce();
            readOnce();
            // The settings read as a run reads them, again and again.
            SettingsFile store(*files, PathBytes::toPath(path()));
            for (int i = 0; i < 3; ++i)
                store.read("IdleMinutes", "5");
        });
        return result;
    });
    if (reading.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << "the read waits for a writer";
        // Give every open() that waits a writer, so that the test can end.
        while (reading.wait_for(10ms) != std::future_status::ready)
            ::close(::open(QFile::encodeName(path()).constData(), O_WRONLY | O_NONBLOCK));
    }
    const auto [content, problem] = reading.get();

    if (!kind().reason) {
        EXPECT_FALSE(problem) << *problem;
        EXPECT_EQ(content, "[Config]\nIdleMinutes=7\n");
        EXPECT_EQ(SettingsFile(*files, PathBytes::toPath(path())).read("IdleMinutes", "5"), "7");
        EXPECT_EQ(output, "");
        return;
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(kind().reason), std::string::npos) << *problem;
    EXPECT_EQ(content, "");
    EXPECT_EQ(SettingsFile(*files, PathBytes::toPath(path())).read("IdleMinutes", "5"), "5");
    // One line, naming the file and the reason.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find(path().toStdString()), std::string::npos) << output;
    EXPECT_NE(output.find(kind().reason), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FileKindsTest,
    ::testing::Combine(::testing::ValuesIn(Readers), ::testing::ValuesIn(FileKinds)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
