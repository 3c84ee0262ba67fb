// The "Start Canvasfall after N minutes of inactivity" row of the dialog, with a recording
// stand-in for the switch of the idle watcher's service: what it shows, what it stores, and
// when it switches the watcher on or off.

#include "MessageBoxAnswerer.h"
#include "SetupFixture.h"
#include "platform/qt/system/IdleServiceSwitch.h"
#include "store/SettingsTable.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace canvasfall;

namespace {

// Remembers every switch and what the store held for IdleMinutes at that moment.
class RecordingIdleSwitch final : public IdleServiceSwitch {
public:
    explicit RecordingIdleSwitch(const SettingsStore& store)
        : m_store(store)
    {
    }

    // Logs the requested state together with the IdleMinutes text the store holds at that moment,
    // then returns failure. The tests treat an empty failure as success and a non-empty one as the
    // text the dialog must show.
    QString setEnabled(bool enabled) override
    {
        calls.append({ enabled, QString::fromStdString(m_store.read(Key::IdleMinutes, "")) });
        return failure;
    }

    struct Call {
        bool enabled;
        QString storedMinutes;
    };
    QList<Call> calls;
    QString failure;

private:
    // Held by reference, so the fixture's store must outlive this switch.
    const SettingsStore& m_store;
};

void clickBox(QCheckBox* box)
{
    // The press lands 6 pixels from the left edge, halfway down, rather than at the widget's
    // centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class IdleStartTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheStoredMinutes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("minutes");
        // Missing, zero and non-numeric values leave the box off with the spin box at 10. A value
        // of 500 shows as 120, because the spin box clamps to its maximum.
        QTest::newRow("missing") << QString() << false << 10;
        QTest::newRow("off") << QStringLiteral("0") << false << 10;
        QTest::newRow("fifteen") << QStringLiteral("15") << true << 15;
        QTest::newRow("beyond the range") << QStringLiteral("500") << true << 120;
        QTest::newRow("not a number") << QStringLiteral("soon") << false << 10;
    }

    void showsTheStoredMinutes()
    {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        QFETCH(int, minutes);
        SetupFixture fixture;
        if (!stored.isNull())
            fixture.storeSettings({ QStringLiteral("IdleMinutes=") + stored });
        RecordingIdleSwitch service(fixture.store);
        // The switch is attached after open, and no call is logged, so loading the stored value
        // never switches the watcher.
        fixture.open().setIdleServiceSwitch(&service);

        const auto* box = fixture.find<QCheckBox>(QStringLiteral("chkIdleStart"));
        const auto* spin = fixture.find<QSpinBox>(QStringLiteral("spnIdleMinutes"));
        QVERIFY(box && spin);
        QCOMPARE(box->isChecked(), on);
        QCOMPARE(spin->isEnabled(), on);
        QCOMPARE(spin->value(), minutes);
        QVERIFY(service.calls.isEmpty());
    }

    void switchesTheWatcherWithTheSettingAndNotWithTheMinutes()
    {
        SetupFixture fixture;
        RecordingIdleSwitch service(fixture.store);
        fixture.open().setIdleServiceSwitch(&service);
        auto* box = fixture.find<QCheckBox>(QStringLiteral("chkIdleStart"));
        auto* spin = fixture.find<QSpinBox>(QStringLiteral("spnIdleMinutes"));

        clickBox(box);
        QCOMPARE(service.calls.size(), 1);
        QVERIFY(service.calls[0].enabled);
        // Stored before the watcher starts, which reads it at once.
        QCOMPARE(service.calls[0].storedMinutes, QStringLiteral("10"));

        // Changing the minutes stores them at once but does not call the switch again.
        spin->setValue(25);
        QCOMPARE(fixture.stored(Key::IdleMinutes), QStringLiteral("25"));
        QCOMPARE(service.calls.size(), 1);

        clickBox(box);
        QCOMPARE(service.calls.size(), 2);
        QVERIFY(!service.calls[1].enabled);
        // Turning the box off stores 0 before the switch is called, and disables the spin box.
        QCOMPARE(service.calls[1].storedMinutes, QStringLiteral("0"));
        QVERIFY(!spin->isEnabled());

        // Restore Settings puts back the first-run values, and this is not one of them.
        fixture.storeSettings({ QStringLiteral("IdleMinutes=30") });
        // Made before the click, so the box that restore shows is answered instead of blocking the
        // test.
        MessageBoxAnswerer answerer;
        QTest::mouseClick(fixture.find<QPushButton>(QStringLiteral("cmdRestore")), Qt::LeftButton);
        QCOMPARE(fixture.stored(Key::IdleMinutes), QStringLiteral("30"));
        QVERIFY(box->isChecked());
        // After the restore IdleMinutes still reads 30 and the box is ticked from it, yet no
        // switch call is made, so reloading the store never switches the watcher.
        QCOMPARE(service.calls.size(), 2);
    }

    void aWatcherThatCannotBeSwitchedOnLeavesTheSettingOffAndSaysWhy()
    {
        SetupFixture fixture;
        RecordingIdleSwitch service(fixture.store);
        service.failure = QStringLiteral("systemctl could not switch on canvasfall-idle.service");
        fixture.open().setIdleServiceSwitch(&service);
        auto* box = fixture.find<QCheckBox>(QStringLiteral("chkIdleStart"));

        MessageBoxAnswerer answerer;
        clickBox(box);
        // QTRY_COMPARE waits, because the box is answered by a timer.
        QTRY_COMPARE(answerer.messages().size(), 1);
        QVERIFY(answerer.texts().front().contains(service.failure));
        // The failure leaves the box unticked and stores 0, as if the click had not turned it on.
        QVERIFY(!box->isChecked());
        QCOMPARE(fixture.stored(Key::IdleMinutes), QStringLiteral("0"));
    }
};

QTEST_MAIN(IdleStartTest)
#include "IdleStartTest.moc"
