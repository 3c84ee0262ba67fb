// Switches the idle watcher on and off against a stand-in for systemctl (a script that notes
// its arguments and answers as told), never the real one: with a user manager the unit is
// enabled and started, without one an autostart entry is written and the watcher started. A
// stand-in for canvasfall-idle beside the program answers "--check" as told; a desktop without an
// idle source switches nothing on and says why.

#include "platform/qt/system/UserSessionIdleService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace canvasfall {
namespace {

class UserSessionIdleServiceTest : public testing::Test {
protected:
    // A program that notes its arguments in log, one call a line, and exits with status (or,
    // for "show", with showStatus: whether a user manager answers).
    QString script(const QString& name, const QString& body)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    QString systemctl(int showStatus, int status, const QString& errors = {})
    {
        // The arg calls fill %1 to %4 in turn: the log path, showStatus, status and errors. Every
        // call appends "$*" to the log so the tests can match exact argument lists. A second
        // argument of "show" exits with showStatus, so systemctl(1, 1) stands for a session
        // without a user manager. Any other call prints errors, if given, to the error output and
        // exits with status.
        return script(QStringLiteral("systemctl"),
            QStringLiteral("echo \"$*\" >> '%1'\n"
                           "if [ \"$2\" = show ]; then exit %2; fi\n"
                           "[ -n '%4' ] && echo '%4' >&2\n"
                           "exit %3")
                .arg(log())
                .arg(showStatus)
                .arg(status)
                .arg(errors));
    }

    QString watcher()
    {
        // Writing checker(0) first puts a canvasfall-idle that passes "--check" beside the
        // program. The program itself writes its arguments into "started", the file the autostart
        // test waits for.
        checker(0);
        return script(QStringLiteral("canvasfall"),
            QStringLiteral("echo \"$*\" > '%1'").arg(folder.filePath(QStringLiteral("started"))));
    }

    // canvasfall-idle as "--check" finds it: says line on the error output and exits with status.
    QString checker(int status, const QString& line = {})
    {
        // Any first argument other than --check exits 99, so only the check call can succeed.
        return script(QStringLiteral("canvasfall-idle"),
            QStringLiteral("[ \"$1\" = --check ] || exit 99\n"
                           "[ -n '%1' ] && echo '%1' >&2\n"
                           "exit %2")
                .arg(line)
                .arg(status));
    }

    QString log() const { return folder.filePath(QStringLiteral("systemctl.log")); }
    QStringList calls() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline, so last() is the newest
        // call; a missing log reads as no calls.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString autostart() const
    {
        return folder.filePath(QStringLiteral("autostart/canvasfall-idle.desktop"));
    }

    QTemporaryDir folder;
};

TEST_F(UserSessionIdleServiceTest, WithAUserManagerTheUnitIsEnabledAndStartedThenStoppedAndDisabled)
{
    // Show and every other call succeed here, so the user manager path is taken.
    UserSessionIdleService service(
        systemctl(0, 0), watcher(), folder.filePath(QStringLiteral("autostart")));
    EXPECT_EQ(service.setEnabled(true), QString());
    EXPECT_TRUE(calls().contains(QStringLiteral("--user enable --now canvasfall-idle.service")))
        << qPrintable(calls().join(u'\n'));
    EXPECT_FALSE(QFile::exists(autostart()));

    EXPECT_EQ(service.setEnabled(false), QString());
    // Disabling must be the newest call, after the enable checked above.
    EXPECT_EQ(calls().last(), QStringLiteral("--user disable --now canvasfall-idle.service"));
}

TEST_F(UserSessionIdleServiceTest, AFailingSystemctlIsReportedWithItsReason)
{
    // Show succeeds but enabling exits 1 and prints the unit error, so the returned failure must
    // carry systemctl's own error output.
    UserSessionIdleService service(
        systemctl(0, 1, QStringLiteral("Unit canvasfall-idle.service not found.")), watcher(),
        folder.filePath(QStringLiteral("autostart")));
    const QString failure = service.setEnabled(true);
    EXPECT_TRUE(failure.contains(QStringLiteral("not found"))) << qPrintable(failure);
}

TEST_F(UserSessionIdleServiceTest, WithoutAUserManagerAnAutostartEntryIsWrittenAndTheWatcherStarted)
{
    const QString program = watcher();
    // A failing show means no user manager, so the autostart fallback is used.
    UserSessionIdleService service(
        systemctl(1, 1), program, folder.filePath(QStringLiteral("autostart")));
    EXPECT_EQ(service.setEnabled(true), QString());

    QFile entry(autostart());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The program path is written in double quotes and followed by --idle.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"%1\" --idle").arg(program)))
        << qPrintable(text);
    const QString started = folder.filePath(QStringLiteral("started"));
    // The watcher runs as its own process and may start late, so the test polls every 20 ms for up
    // to 20 seconds.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(started) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(started)) << "the watcher was not started";
    EXPECT_FALSE(calls().contains(QStringLiteral("--user enable --now canvasfall-idle.service")));

    EXPECT_EQ(service.setEnabled(false), QString());
    EXPECT_FALSE(QFile::exists(autostart()));
}

TEST_F(UserSessionIdleServiceTest, TheAutostartEntryIsValidWhereverTheProgramLies)
{
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    // Each name holds a space, a percent sign, a field-code-like sequence, a shell expansion,
    // quotes, a backslash, separators or non-ASCII text, so each must be escaped or quoted for the
    // entry to validate.
    for (const QString& name : { QStringLiteral("two words"), QStringLiteral("100%"),
             QStringLiteral("%u"), QStringLiteral("$HOME"), QStringLiteral("`id`"),
             QStringLiteral("back\\slash"), QStringLiteral("\"quoted\""), QStringLiteral("it's"),
             QStringLiteral("a=b;c&d"), QStringLiteral("Zoë 日本") }) {
        const QString place = folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(place)) << qPrintable(place);
        const QString program = place + QStringLiteral("/canvasfall");
        ASSERT_TRUE(QFile::copy(watcher(), program));
        ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("canvasfall-idle")),
            place + QStringLiteral("/canvasfall-idle")));
        // Every turn writes the same autostart file, so each entry is validated before the next
        // turn replaces it.
        UserSessionIdleService service(
            systemctl(1, 1), program, folder.filePath(QStringLiteral("autostart")));
        EXPECT_EQ(service.setEnabled(true), QString()) << qPrintable(program);

        QProcess validate;
        validate.start(validator, { autostart() });
        ASSERT_TRUE(validate.waitForFinished(20000));
        QFile entry(autostart());
        entry.open(QIODevice::ReadOnly);
        EXPECT_EQ(validate.exitCode(), 0)
            << qPrintable(program) << "\n"
            << validate.readAllStandardOutput().toStdString() << entry.readAll().toStdString();
    }
}

TEST_F(UserSessionIdleServiceTest, AProgramPathNoEntryCanCarryIsRefusedWithTheReason)
{
    // A directory name with the control character 0x01 cannot be written into an Exec line.
    const QString place = folder.filePath(QStringLiteral("a\x01"));
    ASSERT_TRUE(QDir().mkpath(place));
    // The checker passes, so only the path can cause the refusal.
    ASSERT_TRUE(QFile::copy(checker(0), place + QStringLiteral("/canvasfall-idle")));
    UserSessionIdleService service(systemctl(1, 1), place + QStringLiteral("/canvasfall"),
        folder.filePath(QStringLiteral("autostart")));
    const QString failure = service.setEnabled(true);
    EXPECT_TRUE(failure.contains(QStringLiteral("control character"))) << qPrintable(failure);
    // A refused path must leave no partial entry behind.
    EXPECT_FALSE(QFile::exists(autostart()));
}

// checkerPresent keeps or removes canvasfall-idle beside the program. userManager chooses whether
// show succeeds. reason is the prefix the returned failure must start with.
struct CannotWatchCase {
    const char* name;
    bool checkerPresent;
    bool userManager;
    const char* reason; // what the person must read
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const CannotWatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class CannotWatch : public UserSessionIdleServiceTest,
                    public testing::WithParamInterface<CannotWatchCase> { };

// Where the watcher could only end at once, nothing is switched on: no unit enabled that would
// end (or, before, restart) for ever, no entry that starts it with every session.
TEST_P(CannotWatch, NothingIsSwitchedOnAndTheReasonIsTold)
{
    const QString program = watcher();
    // The checker prints its line with the prefix "canvasfall --idle: ", but the expected reason
    // starts after that prefix. So the failure must begin with the reason itself.
    if (GetParam().checkerPresent)
        checker(3,
            QStringLiteral("canvasfall --idle: cannot learn when the computer is idle: the Wayland "
                           "compositor has no seat."));
    else
        QFile::remove(folder.filePath(QStringLiteral("canvasfall-idle")));
    // Every call other than show succeeds, so a wrongly made enable would pass unnoticed except
    // through the log.
    UserSessionIdleService service(systemctl(GetParam().userManager ? 0 : 1, 0), program,
        folder.filePath(QStringLiteral("autostart")));

    const QString failure = service.setEnabled(true);
    EXPECT_TRUE(failure.startsWith(QLatin1String(GetParam().reason))) << qPrintable(failure);
    for (const QString& call : calls())
        EXPECT_FALSE(call.contains(QStringLiteral("enable"))) << qPrintable(call);
    EXPECT_FALSE(QFile::exists(autostart()));
    // No "started" file means the watcher was never launched, not even once.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("started"))));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reasons, CannotWatch, testing::Values(
    CannotWatchCase { "no_idle_source_with_user_manager", true, true,
        "cannot learn when the computer is idle: the Wayland compositor has no seat." },
    CannotWatchCase { "no_idle_source_without_user_manager", true, false,
        "cannot learn when the computer is idle: the Wayland compositor has no seat." },
    CannotWatchCase { "watcher_program_missing", false, true, "could not ask " }),
    [](const testing::TestParamInfo<CannotWatchCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    // The QCoreApplication lives for the whole run, so every test and the QProcess calls inside
    // the service have Qt's application object.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
