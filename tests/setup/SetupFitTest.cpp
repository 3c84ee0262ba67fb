// The dialog on a 1280x800 screen at twice the usual scale (the test's environment sets both):
// it fits the screen, and every control can still be scrolled to.
#include "SetupFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

class SetupFitTest : public QObject {
    Q_OBJECT
private slots:
    void dialogFitsASmallScreenAtDoubleScale();
};

void SetupFitTest::dialogFitsASmallScreenAtDoubleScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().size() != QSize(640, 400))
        QSKIP("the test wants a 1280x800 screen at a scale factor of 2");

    SetupFixture fixture;
    canvasfall::Setup& dialog = fixture.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(screen->availableGeometry().contains(dialog.frameGeometry()),
        qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // Not squeezed below what its layout needs, where controls would overlap or be cut off.
    QCOMPARE(dialog.size().expandedTo(dialog.minimumSizeHint()), dialog.size());
    // Of a fixed size, which tiling compositors float.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    auto* tabs = fixture.find<QTabWidget>("SSTab1");
    for (const char* name : { "chkAllScreens", "cmdTest9", "cmdRestore" }) {
        auto* control = fixture.find<QWidget>(name);
        QVERIFY(control);
        // The page it lies on: the scroll area around it.
        QScrollArea* area = nullptr;
        for (QWidget* up = control->parentWidget(); up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        QVERIFY2(area, name);
        tabs->setCurrentWidget(area);
        area->ensureWidgetVisible(control);
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(area->viewport()->rect().intersects(shown), name);
    }
}

QTEST_MAIN(SetupFitTest)
#include "SetupFitTest.moc"
