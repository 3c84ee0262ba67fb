// Runs under LANG=de_DE.UTF-8 (set by CTest): the dialog, Qt's file dialog and "--help" must
// speak German, from the translations the build made and the ones Qt ships.
#include "../setup/SetupFixture.h"
#include "platform/qt/system/AppTranslations.h"
#include "setup/DialogControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <memory>
#include <set>

using namespace canvasfall;

// Qt Test runs initTestCase before the other slots, so every test finds the translations already
// installed.
class TranslatedDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fails at once outside a German locale, since every expected string below is German.
        QCOMPARE(QLocale::system().language(), QLocale::German);
        m_translations = std::make_unique<AppTranslations>(
            QLocale::system(), QStringLiteral(CANVASFALL_TEST_TRANSLATIONS));
        // The build's German translation must have loaded, or every caption check below would fail
        // with untranslated text.
        QVERIFY(m_translations->programTranslated());
        // Installed here, before any fixture builds the dialog, so the widgets get German text as
        // they are created.
        m_translations->install();
    }

    void dialogShowsGermanCaptions()
    {
        SetupFixture fixture;
        Setup& dialog = fixture.open();
        QCOMPARE(dialog.windowTitle(),
            QStringLiteral("Canvasfall-Bildschirmschoner  von Orvanta Canvas Works"));
        auto* tabs = fixture.find<QTabWidget>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Maloptionen"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Musik / Einstellungen"));
        // The "&" in each caption marks the access key and is part of the expected text.
        const std::map<QString, QString> captions {
            { QStringLiteral("cmdOK"), QStringLiteral("&Schließen") },
            { QStringLiteral("CmdAdd"), QStringLiteral("&Dateien hinzufügen") },
            { QStringLiteral("cmdRestore"), QStringLiteral("Einstellungen &zurücksetzen") },
            { QStringLiteral("chkMidi2"), QStringLiteral("MIDI 3") },
        };
        for (const auto& [name, caption] : captions) {
            auto* button = fixture.find<QAbstractButton>(name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->text(), caption);
        }
        // The accessible name and the visible text are checked separately, since they differ for
        // this button.
        auto* test = fixture.find<QAbstractButton>(QStringLiteral("cmdTest4"));
        QVERIFY(test);
        QCOMPARE(test->accessibleName(), QStringLiteral("Lied 5 testen"));
        QCOMPARE(test->text(), QStringLiteral("MIDI testen"));
        QCOMPARE(fixture.find<QAbstractButton>(QStringLiteral("cmdHelp"))->toolTip(),
            QStringLiteral("Öffnet das mit Canvasfall installierte Benutzerhandbuch"));
    }

    // Each page, with the frame's buttons that are reached from either, offers a letter once.
    void accessKeysStayDistinctOnEveryPage()
    {
        // For each page, the captions on that page and on the frame are gathered. An access key of
        // 0 means there is none. A failed set insert reports the clashing caption, and the final
        // check keeps the loop from passing with nothing checked.
        for (const DialogPage page : { DialogPage::PaintingOptions, DialogPage::MusicSettings }) {
            std::set<char> keys;
            for (const DialogControl& control : dialogControls()) {
                if ((control.page != page && control.page != DialogPage::Frame)
                    || control.accessKey() == 0)
                    continue;
                QVERIFY2(keys.insert(control.accessKey()).second,
                    qPrintable(QString::fromStdString(control.caption)));
            }
            QVERIFY(!keys.empty());
        }
    }

    // Qt's own dialogs take their words from Qt's translations (qtbase_de.qm).
    void fileDialogSpeaksGerman()
    {
        // Skipped rather than failed when Qt's own German translations are missing.
        if (!m_translations->qtTranslated())
            QSKIP("Qt's German translations (qt6-translations-l10n) are not installed");
        QFileDialog chooser(nullptr, {}, {}, {});
        // Uses Qt's own widget dialog, which carries the named labels that are looked up below.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        auto* lookIn = chooser.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        auto* fileName = chooser.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(lookIn && fileName);
        QCOMPARE(lookIn->text(), QStringLiteral("Suchen in:"));
        QCOMPARE(fileName->text(), QStringLiteral("Datei&name:"));
    }

    void helpIsGerman()
    {
        QProcess program;
        // A separate process that inherits LANG from CTest, so "--help" shows the program's own
        // German text.
        program.start(QStringLiteral(CANVASFALL_PROGRAM), { QStringLiteral("--help") });
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(help.startsWith(QStringLiteral("Aufruf: canvasfall [Schalter] [Option...]\n")),
            qPrintable(help.left(200)));
        QVERIFY(help.contains(
            QStringLiteral("  --speed N          1 bis 30000: Malgeschwindigkeit\n")));

        // The same QProcess is reused; a bad option value must end with exit code 2 and a German
        // message on the error output.
        program.start(
            QStringLiteral(CANVASFALL_PROGRAM), { QStringLiteral("--delay"), QStringLiteral("0") });
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
            QStringLiteral("canvasfall: --delay braucht eine ganze Zahl von 1 bis 300, nicht \"0\" "
                           "(siehe canvasfall --help)\n"));
    }

private:
    // Held for the whole run so the installed translators stay alive.
    std::unique_ptr<AppTranslations> m_translations;
};

QTEST_MAIN(TranslatedDialogTest)
#include "TranslatedDialogTest.moc"
