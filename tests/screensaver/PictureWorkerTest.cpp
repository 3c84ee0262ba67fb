/*
 * Checks that PictureWorker runs a job from start() on another thread by default, keeps isBusy()
 * true while it runs, and emits finished once on the thread that owns it. Each threaded job waits
 * on a semaphore, so the test can check the busy state before the job ends. waitForJob() reports
 * the job itself, and a report already queued must not repeat it. In the caller's-thread mode the
 * job runs and is reported before start() returns.
 */
#include "platform/qt/screensaver/PictureWorker.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace canvasfall;

class PictureWorkerTest : public QObject {
    Q_OBJECT

private slots:
    void aJobRunsElsewhereAndIsReportedOnceOnTheOwnersThread();
    void waitingForAJobReportsItOnce();
    void onTheCallersThreadAJobIsDoneWhenStartReturns();
};

void PictureWorkerTest::aJobRunsElsewhereAndIsReportedOnceOnTheOwnersThread()
{
    QSemaphore letGo;
    PictureWorker worker;
    // However the test ends, the job ends too, so the worker's destructor does not wait forever.
    const auto release = qScopeGuard([&] { letGo.release(); });
    QSignalSpy finished(&worker, &PictureWorker::finished);
    QThread* finishedOn = nullptr;
    // A direct connection runs this lambda on the emitting thread, so finishedOn records where
    // finished was really emitted.
    connect(
        &worker, &PictureWorker::finished, this, [&] { finishedOn = QThread::currentThread(); },
        Qt::DirectConnection);

    // Atomic because the job writes it on another thread while the test polls it here.
    std::atomic<QThread*> ranOn = nullptr;
    worker.start([&] {
        ranOn = QThread::currentThread();
        letGo.acquire();
    });
    QVERIFY(worker.isBusy());
    QTRY_VERIFY(ranOn.load() != nullptr);
    QVERIFY(ranOn.load() != QThread::currentThread());
    QCOMPARE(finished.count(), 0);

    letGo.release();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!worker.isBusy());
    QCOMPARE(finishedOn, QThread::currentThread());
}

void PictureWorkerTest::waitingForAJobReportsItOnce()
{
    QSemaphore letGo;
    PictureWorker worker;
    const auto release = qScopeGuard([&] { letGo.release(); });
    QSignalSpy finished(&worker, &PictureWorker::finished);
    std::atomic<int> jobs = 0;
    worker.start([&] { ++jobs; });
    worker.waitForJob();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!worker.isBusy());

    // The report already queued by the first job reports neither it again nor a later job that
    // has not ended.
    worker.start([&] {
        letGo.acquire();
        ++jobs;
    });
    // Delivers any report still queued from the first job; a count of one shows it was not emitted
    // a second time.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QVERIFY(worker.isBusy());
    letGo.release();
    QTRY_COMPARE(finished.count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 2);
    QCOMPARE(jobs, 2);
}

void PictureWorkerTest::onTheCallersThreadAJobIsDoneWhenStartReturns()
{
    PictureWorker worker;
    worker.setThreading(PictureWorker::Threading::CallersThread);
    QSignalSpy finished(&worker, &PictureWorker::finished);
    QThread* ranOn = nullptr;
    worker.start([&] { ranOn = QThread::currentThread(); });
    QCOMPARE(ranOn, QThread::currentThread());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!worker.isBusy());
}

QTEST_MAIN(PictureWorkerTest)
#include "PictureWorkerTest.moc"
