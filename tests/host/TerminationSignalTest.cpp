/*
 * Qt Test cases for TerminationSignal, which turns SIGTERM and SIGINT into its received signal on
 * the event loop, installs only for the first live object and restores the default action once
 * destroyed. A last case checks MusicElection, where of two objects on one lock file only one wins
 * until it is destroyed.
 */
#include "platform/qt/system/TerminationSignal.h"

#include "platform/qt/system/MusicElection.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace canvasfall;

class TerminationSignalTest : public QObject {
    Q_OBJECT

private slots:
    void signalsArriveOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void signalsArriveOnTheEventLoop()
    {
        QFETCH(int, signalNumber);
        TerminationSignal termination;
        QVERIFY(termination.isInstalled());
        QSignalSpy received(&termination, &TerminationSignal::received);
        // Without the handler this would end the test program.
        QCOMPARE(::raise(signalNumber), 0);
        // QTRY_COMPARE keeps the event loop running until the count matches or a timeout passes,
        // so a delivery queued from the handler can arrive.
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.front().front().toInt(), signalNumber);
    }

    void aSecondObjectLeavesTheFirstInCharge()
    {
        TerminationSignal first;
        TerminationSignal second;
        QVERIFY(first.isInstalled());
        QVERIFY(!second.isInstalled());
        QSignalSpy received(&first, &TerminationSignal::received);
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_COMPARE(received.size(), 1);
    }

    void theDefaultActionReturnsWhenItIsGone()
    {
        {
            TerminationSignal termination;
        }
        struct sigaction action { };
        QCOMPARE(sigaction(SIGTERM, nullptr, &action), 0);
        // Checked directly through sigaction, since no object remains to ask.
        QVERIFY(action.sa_handler == SIG_DFL);
    }

    void onlyOneProcessWinsTheMusicUntilItEnds()
    {
        QTemporaryDir folder;
        const QString lockFile = folder.filePath(QStringLiteral("run/canvasfall-music.lock"));
        auto first = std::make_unique<MusicElection>(lockFile);
        MusicElection second(lockFile);
        QVERIFY(first->won());
        QVERIFY(first->won()); // asking again keeps it
        QVERIFY(!second.won());
        // Destroying the winner frees the lock, so the loser's next question succeeds.
        first.reset();
        QVERIFY(second.won());
    }
};

QTEST_GUILESS_MAIN(TerminationSignalTest)
#include "TerminationSignalTest.moc"
