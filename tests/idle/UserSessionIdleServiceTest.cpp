// Switches the idle watcher on and off against a stand-in for systemctl (a script that notes
// its arguments and answers as told), never the real one: with a user manager the unit is
// enabled and started, without one an autostart entry is written and the watcher started.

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
        return script(QStringLiteral("canvasfall"),
            QStringLiteral("echo \"$*\" > '%1'").arg(folder.filePath(QStringLiteral("started"))));
    }

    QString log() const { return folder.filePath(QStringLiteral("systemctl.log")); }
    QStringList calls() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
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
    UserSessionIdleService service(
        systemctl(0, 0), watcher(), folder.filePath(QStringLiteral("autostart")));
    EXPECT_EQ(service.setEnabled(true), QString());
    EXPECT_TRUE(calls().contains(QStringLiteral("--user enable --now canvasfall-idle.service")))
        << qPrintable(calls().join(u'\n'));
    EXPECT_FALSE(QFile::exists(autostart()));

    EXPECT_EQ(service.setEnabled(false), QString());
    EXPECT_EQ(calls().last(), QStringLiteral("--user disable --now canvasfall-idle.service"));
}

TEST_F(UserSessionIdleServiceTest, AFailingSystemctlIsReportedWithItsReason)
{
    UserSessionIdleService service(
        systemctl(0, 1, QStringLiteral("Unit canvasfall-idle.service not found.")), watcher(),
        folder.filePath(QStringLiteral("autostart")));
    const QString failure = service.setEnabled(true);
    EXPECT_TRUE(failure.contains(QStringLiteral("not found"))) << qPrintable(failure);
}

TEST_F(UserSessionIdleServiceTest, WithoutAUserManagerAnAutostartEntryIsWrittenAndTheWatcherStarted)
{
    const QString program = watcher();
    UserSessionIdleService service(
        systemctl(1, 1), program, folder.filePath(QStringLiteral("autostart")));
    EXPECT_EQ(service.setEnabled(true), QString());

    QFile entry(autostart());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"%1\" --idle").arg(program)))
        << qPrintable(text);
    const QString started = folder.filePath(QStringLiteral("started"));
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
    for (const QString& name : { QStringLiteral("two words"), QStringLiteral("100%"),
             QStringLiteral("%u"), QStringLiteral("$HOME"), QStringLiteral("`id`"),
             QStringLiteral("back\\slash"), QStringLiteral("\"quoted\""), QStringLiteral("it's"),
             QStringLiteral("a=b;c&d"), QStringLiteral("Zoë 日本") }) {
        const QString place = folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(place)) << qPrintable(place);
        const QString program = place + QStringLiteral("/canvasfall");
        ASSERT_TRUE(QFile::copy(watcher(), program));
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
    UserSessionIdleService service(systemctl(1, 1),
        folder.filePath(QStringLiteral("a\x01/canvasfall")),
        folder.filePath(QStringLiteral("autostart")));
    const QString failure = service.setEnabled(true);
    EXPECT_TRUE(failure.contains(QStringLiteral("control character"))) << qPrintable(failure);
    EXPECT_FALSE(QFile::exists(autostart()));
}

} // namespace
} // namespace canvasfall

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
