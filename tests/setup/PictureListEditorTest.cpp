/*
 * Drives the Qt PictureListEditor with real files in a QTemporaryDir, clicking its buttons and
 * answering its message boxes through MessageBoxAnswerer. EditorFixture owns the folder, the list
 * file under data/ and the editor, whose choosers are lambdas returning the chosen and
 * chosenFolder fields, set before each click. Results are read back from the List1 rows, the
 * lblNum count and the raw bytes on disk, compared with PictureListFile::format. Tests cover
 * adding files and folders, excluded folders, deleting, clearing, failed and short writes,
 * over-long lists, non-UTF-8 bytes and markup in paths.
 */
#include "platform/qt/setup/PictureListEditor.h"

#include "FileSizeLimit.h"
#include "MessageBoxAnswerer.h"
#include "platform/qt/store/PathBytes.h"
#include "platform/qt/store/QtStoreFiles.h"
#include "store/PictureListFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace canvasfall;

class PictureListEditorTest : public QObject {
    Q_OBJECT
private slots:
    void addAsksAboutDoubtfulFilesInOrder_data();
    void addAsksAboutDoubtfulFilesInOrder();
    void cancelledChoiceWritesNothing();
    void addFolderNamesTheFolderAndCountsItApart();
    void excludeFolderKeepsTheFoldersBesideTheList();
    void excludeFolderNeedsAFolderInTheList();
    void unusableExcludedFoldersAreReplacedOnlyWhenTheUserSays();
    void deleteFollowsTheSelectionRules_data();
    void deleteFollowsTheSelectionRules();
    void clearAllLeavesAnEmptyFileAndZero_data();
    void clearAllLeavesAnEmptyFileAndZero();
    void failedListWriteIsShownAndListKeepsFileContent_data();
    void failedListWriteIsShownAndListKeepsFileContent();
    void listThatCannotBeReadWholeIsNeverRewritten_data();
    void listThatCannotBeReadWholeIsNeverRewritten();
    void writeCutShortByAFullDiskChangesNothing_data();
    void writeCutShortByAFullDiskChangesNothing();
    void pathsThatAreNotUtf8KeepTheirBytes();
    void markupInAPathShowsAsText();
};

namespace {

// A folder of pictures and a data folder of their own, and the editor over the list file.
class EditorFixture {
public:
    // The list path is fixed here and its folder created, so writes succeed until a test replaces
    // that folder.
    EditorFixture()
        : listFile(dir.filePath(QStringLiteral("data/List.txt")))
    {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        QDir().mkpath(dir.filePath(QStringLiteral("pictures")));
    }

    // A picture file of the given size; a negative size names a file that does not exist.
    QString picture(const QString& name, int size = 3)
    {
        const QString path = dir.filePath(QStringLiteral("pictures/") + name);
        // A negative size skips the write, so the returned path names no file.
        if (size >= 0) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(size, 'x'));
        }
        return path;
    }

    PictureListEditor& open()
    {
        // Each call makes a new editor over the file on disk, so it loads whatever the file holds
        // at that moment.
        editor = std::make_unique<PictureListEditor>(listFileOnDisk());
        // The choosers return whatever the fields hold at click time; an empty list or empty
        // folder acts as a cancelled choice.
        editor->setFileChooser([this](QWidget*) { return chosen; });
        editor->setFolderChooser([this](QWidget*) { return chosenFolder; });
        editor->show();
        return *editor;
    }

    // Widgets are looked up by object name, so these helpers depend on the editor keeping the
    // names List1, lblNum and lblNumCaption.
    QListWidget* listBox() const { return editor->findChild<QListWidget*>("List1"); }
    QString count() const { return editor->findChild<QLabel*>("lblNum")->text(); }
    QString countCaption() const { return editor->findChild<QLabel*>("lblNumCaption")->text(); }
    QStringList shownEntries() const
    {
        QStringList entries;
        for (int i = 0; i < listBox()->count(); ++i)
            entries.append(listBox()->item(i)->text());
        return entries;
    }
    int selectedRow() const
    {
        const QList<QListWidgetItem*> selected = listBox()->selectedItems();
        // Gives -1 when nothing is selected, matching the selectedAfter column.
        return selected.isEmpty() ? -1 : listBox()->row(selected.first());
    }
    PictureListFile listFileOnDisk() { return PictureListFile(files, PathBytes::toPath(listFile)); }
    WriteResult writeList(const QStringList& entries)
    {
        return listFileOnDisk().write(PathBytes::toByteList(entries));
    }
    // The bytes the file should hold for these entries, made by the same formatter the list file
    // writes with.
    static QByteArray format(const QStringList& entries)
    {
        return QByteArray::fromStdString(PictureListFile::format(PathBytes::toByteList(entries)));
    }
    QByteArray listContent() const { return content(listFile); }
    QByteArray excludedContent() const
    {
        return content(dir.filePath(QStringLiteral("data/Excluded.txt")));
    }
    static QByteArray content(const QString& path)
    {
        QFile file(path);
        // A missing file reads as the text <no file>, so a test can tell an absent file from an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    void click(const char* button) const
    {
        QTest::mouseClick(editor->findChild<QWidget*>(button), Qt::LeftButton);
    }

    QTemporaryDir dir;
    QtStoreFiles files;
    QString listFile;
    QStringList chosen;
    QString chosenFolder;
    std::unique_ptr<PictureListEditor> editor;
};

// Builds the exact question the editor asks; its line break is \r, not \n.
QString question(const QString& path, const QString& problem)
{
    return "The file " + path + problem + "\rAre you Sure you want to add it?";
}

} // namespace

void PictureListEditorTest::addAsksAboutDoubtfulFilesInOrder_data()
{
    QTest::addColumn<QStringList>("names"); // "name:size", size -1 for a missing file
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("questions"); // "name:problem"
    QTest::addColumn<QStringList>("added");

    const QString zero = " is zero bytes in length!";
    const QString missing = " cannot be found!";
    // Each name is split at ':', so empty.jpg:0 makes a zero-byte file and a size of -1 makes no
    // file.
    const QStringList three { "a.jpg:3", "empty.jpg:0", "c.png:3" };
    QTest::newRow("zero bytes answered No")
        << three << QList { QMessageBox::No } << QStringList { "empty.jpg:" + zero }
        << QStringList { "a.jpg", "c.png" };
    QTest::newRow("zero bytes answered Yes")
        << three << QList { QMessageBox::Yes } << QStringList { "empty.jpg:" + zero }
        << QStringList { "a.jpg", "empty.jpg", "c.png" };
    QTest::newRow("each doubtful file asked in order")
        << QStringList { "gone.jpg:-1", "b.gif:9", "empty.bmp:0" }
        << QList { QMessageBox::Yes, QMessageBox::No }
        << QStringList { "gone.jpg:" + missing, "empty.bmp:" + zero }
        << QStringList { "gone.jpg", "b.gif" };
    QTest::newRow("missing file answered No")
        << QStringList { "gone.jpg:-1" } << QList { QMessageBox::No }
        << QStringList { "gone.jpg:" + missing } << QStringList {};
    // A duplicate is added as chosen, without a question and without needing an answer.
    QTest::newRow("the same file twice")
        << QStringList { "a.jpg:3", "a.jpg:3" } << QList<QMessageBox::StandardButton> {}
        << QStringList {} << QStringList { "a.jpg", "a.jpg" };
}

void PictureListEditorTest::addAsksAboutDoubtfulFilesInOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, added);

    EditorFixture fixture;
    const QString listed = fixture.picture("listed.jpg");
    // One entry is listed already, so added files must be appended after it.
    QVERIFY(fixture.writeList({ listed }));
    for (const QString& name : names)
        fixture.chosen.append(
            fixture.picture(name.section(':', 0, 0), name.section(':', 1).toInt()));
    fixture.open();

    // Made before the click, since the click returns only once each box it opens has been answered
    // by the answerer's timer.
    MessageBoxAnswerer answerer(answers);
    fixture.click("CmdAdd");

    QStringList expectedQuestions;
    for (const QString& asked : questions)
        expectedQuestions.append(question(
            fixture.dir.filePath("pictures/" + asked.section(':', 0, 0)), asked.section(':', 1)));
    // Questions must come in the order chosen, one per doubtful file and none for a good one.
    QCOMPARE(answerer.texts(), expectedQuestions);
    for (const MessageBoxAnswerer::Message& message : answerer.messages())
        QCOMPARE(message.title, "Error");

    QStringList expected { listed };
    for (const QString& name : added)
        expected.append(fixture.dir.filePath("pictures/" + name));
    QCOMPARE(fixture.shownEntries(), expected);
    // The bytes on disk must match the rows shown, and the count label their number.
    QCOMPARE(fixture.listContent(), EditorFixture::format(expected));
    QCOMPARE(fixture.count(), QString::number(expected.size()));
}

void PictureListEditorTest::cancelledChoiceWritesNothing()
{
    EditorFixture fixture;
    fixture.open();
    // Before any list file exists the count label is empty rather than 0.
    QCOMPARE(fixture.count(), "");

    fixture.click("CmdAdd");

    // A cancelled add creates no file.
    QCOMPARE(fixture.listContent(), "<no file>");
    QCOMPARE(fixture.count(), "");
}

// A folder is one line of the list, its path as chosen, and stands for what is in it when a run
// starts; the count tells files and folders apart once there is a folder, and reads as it always
// did again once there is none.
void PictureListEditorTest::addFolderNamesTheFolderAndCountsItApart()
{
    EditorFixture fixture;
    const QString listed = fixture.picture("listed.jpg");
    QVERIFY(fixture.writeList({ listed }));
    fixture.open();
    QCOMPARE(fixture.count(), "1");
    QCOMPARE(fixture.countCaption(), "Files in List");

    // chosenFolder is still empty here, so the chooser returns a cancel and the file keeps its one
    // entry.
    fixture.click("cmdAddFolder"); // cancelled
    QCOMPARE(fixture.listContent(), EditorFixture::format({ listed }));

    const QString folder = fixture.dir.filePath(QStringLiteral("pictures"));
    const struct {
        QStringList added;
        const char* count;
        const char* caption;
    } steps[] = {
        { { folder }, "1 file, 1 folder", "in List" },
        { { folder, fixture.picture("more.png") }, "2 files, 2 folders", "in List" },
    };
    // Each step chooses its first path as a folder and adds the rest as files. The second step
    // goes from one file and one folder to two of each: listed.jpg and more.png, and the folder
    // twice.
    for (const auto& step : steps) {
        fixture.chosenFolder = step.added.front();
        fixture.click("cmdAddFolder");
        if (step.added.size() > 1) {
            fixture.chosen = step.added.mid(1);
            fixture.click("CmdAdd");
        }
        QCOMPARE(fixture.count(), step.count);
        QCOMPARE(fixture.countCaption(), step.caption);
    }
    // The same folder appears twice, so a folder chosen again is not merged with the one already
    // listed.
    const QStringList expected { listed, folder, folder,
        fixture.dir.filePath("pictures/more.png") };
    QCOMPARE(fixture.shownEntries(), expected);
    QCOMPARE(fixture.listContent(), EditorFixture::format(expected));

    fixture.click("cmdClear");
    QCOMPARE(fixture.count(), "0");
    // With no folder left, the caption goes back to Files in List.
    QCOMPARE(fixture.countCaption(), "Files in List");
}

// The excluded folders live in a file of their own beside the list, in the list's format, and the
// list file is left as earlier versions read it. Each step chooses a folder and answers the
// questions asked.
void PictureListEditorTest::excludeFolderKeepsTheFoldersBesideTheList()
{
    EditorFixture fixture;
    const QString pictures = fixture.dir.filePath(QStringLiteral("pictures"));
    const QString junk = pictures + "/junk";
    const QString old = pictures + "/2019/old";
    QDir().mkpath(junk);
    QDir().mkpath(old);
    // The list holds one picture and the pictures folder, so junk and old lie inside a listed
    // folder.
    const QStringList list { fixture.picture("listed.jpg"), pictures };
    QVERIFY(fixture.writeList(list));
    fixture.open();

    const struct {
        QString chosen; // empty: the choice is cancelled
        QList<QMessageBox::StandardButton> answers;
        QString message; // a part of the one message shown; empty: none
        QStringList excluded; // the file's folders after the step; no file before a first one
    } steps[] = {
        { {}, {}, {}, {} },
        { junk, {}, {}, { junk } },
        { old, {}, {}, { junk, old } },
        // The list's folder itself, and a folder outside every folder of the list.
        { pictures, {}, "is not inside a folder of the list", { junk, old } },
        { fixture.dir.filePath("data"), {}, "is not inside a folder of the list", { junk, old } },
        // Chosen again: shown again only when the person says so.
        { junk, { QMessageBox::No }, junk + " is excluded. Show its pictures again?",
            { junk, old } },
        { junk + "/", { QMessageBox::Yes }, "Show its pictures again?", { old } },
        { old, { QMessageBox::Yes }, "Show its pictures again?", {} },
    };
    // written stays true once a step has left a folder, because the file is kept, empty, after its
    // last folder is removed; before that no file exists.
    bool written = false;
    // One step chooses junk with a trailing slash and still matches the excluded junk, so the
    // slash is not part of the comparison.
    for (const auto& step : steps) {
        fixture.chosenFolder = step.chosen;
        MessageBoxAnswerer answerer(step.answers);
        fixture.click("cmdExcludeFolder");
        if (step.message.isEmpty()) {
            QVERIFY2(answerer.messages().isEmpty(), qPrintable(answerer.texts().join('|')));
        } else {
            QCOMPARE(answerer.messages().size(), 1);
            QVERIFY2(answerer.messages()[0].text.contains(step.message),
                qPrintable(answerer.messages()[0].text));
            // Messages are plain text, so the paths they quote are never read as markup.
            QCOMPARE(answerer.messages()[0].format, Qt::PlainText);
        }
        written = written || !step.excluded.isEmpty();
        QCOMPARE(fixture.excludedContent(),
            written ? EditorFixture::format(step.excluded) : QByteArray("<no file>"));
        // The editor's own list of excluded folders must agree with the file, byte for byte.
        QCOMPARE(fixture.editor->excludedFolders(), PathBytes::toByteList(step.excluded));
        // The list file itself stays unchanged through every step, as do the rows shown.
        QCOMPARE(fixture.listContent(), EditorFixture::format(list));
        QCOMPARE(fixture.shownEntries(), list);
    }
}

void PictureListEditorTest::excludeFolderNeedsAFolderInTheList()
{
    EditorFixture fixture;
    QVERIFY(fixture.writeList({ fixture.picture("listed.jpg") }));
    fixture.open();
    // The chooser is replaced so that a call would be recorded; with no folder in the list it must
    // never be asked.
    bool asked = false;
    fixture.editor->setFolderChooser([&asked](QWidget*) {
        asked = true;
        return QString();
    });
    MessageBoxAnswerer answerer;
    fixture.click("cmdExcludeFolder");
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(answerer.messages()[0].text.startsWith("The list names no folder."));
    QVERIFY(!asked);
    QCOMPARE(fixture.excludedContent(), QByteArray("<no file>"));
}

// A file of excluded folders that cannot be used is not replaced behind the person's back.
void PictureListEditorTest::unusableExcludedFoldersAreReplacedOnlyWhenTheUserSays()
{
    EditorFixture fixture;
    const QString pictures = fixture.dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures + "/junk");
    QVERIFY(fixture.writeList({ pictures }));
    // Eight raw bytes are written directly, and the editor cannot use them as a list of excluded
    // folders.
    const QByteArray damaged("\x89PNG\r\n\x1a\n", 8);
    {
        QFile file(fixture.dir.filePath(QStringLiteral("data/Excluded.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    fixture.open();
    fixture.chosenFolder = pictures + "/junk";
    {
        MessageBoxAnswerer answerer({ QMessageBox::No });
        fixture.click("cmdExcludeFolder");
        QCOMPARE(answerer.messages().size(), 1);
        QVERIFY2(answerer.messages()[0].text.contains("Start a new list of excluded folders?"),
            qPrintable(answerer.messages()[0].text));
        // Answered No, the unusable file stays exactly as it was.
        QCOMPARE(fixture.excludedContent(), damaged);
    }
    MessageBoxAnswerer answerer({ QMessageBox::Yes });
    fixture.click("cmdExcludeFolder");
    QCOMPARE(answerer.messages().size(), 1);
    // Answered Yes, the file is replaced by a new list holding only junk.
    QCOMPARE(fixture.excludedContent(), EditorFixture::format({ pictures + "/junk" }));
}

void PictureListEditorTest::deleteFollowsTheSelectionRules_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected"); // -1: nothing selected
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<QString>("message");

    // Three rows show that the selection moves up only when the last row is deleted.
    const QStringList three { "/p/a.jpg", "/p/b.jpg", "/p/c.jpg" };
    QTest::newRow("last of three")
        << three << 2 << QStringList { "/p/a.jpg", "/p/b.jpg" } << 1 << "";
    QTest::newRow("middle of three")
        << three << 1 << QStringList { "/p/a.jpg", "/p/c.jpg" } << 1 << "";
    QTest::newRow("first of three")
        << three << 0 << QStringList { "/p/b.jpg", "/p/c.jpg" } << 0 << "";
    QTest::newRow("the only one") << QStringList { "/p/a.jpg" } << 0 << QStringList {} << -1 << "";
    QTest::newRow("nothing selected") << three << -1 << three << -1 << "Choose a file to delete!";
    QTest::newRow("empty list") << QStringList {} << -1 << QStringList {} << -1 << "List is empty!";
}

void PictureListEditorTest::deleteFollowsTheSelectionRules()
{
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    QFETCH(int, selectedAfter);
    QFETCH(QString, message);

    EditorFixture fixture;
    QVERIFY(fixture.writeList(entries));
    fixture.open();
    QCOMPARE(fixture.shownEntries(), entries);
    // The row is selected through the widget, as a click on it would do.
    if (selected >= 0)
        fixture.listBox()->setCurrentRow(selected);

    MessageBoxAnswerer answerer;
    fixture.click("CmdDelete");

    if (message.isEmpty()) {
        QVERIFY(answerer.messages().isEmpty());
    } else {
        QCOMPARE(answerer.messages().size(), 1);
        QCOMPARE(answerer.messages()[0].text, message);
        QCOMPARE(answerer.messages()[0].title, "Orvanta Canvasfall");
        // Selection errors use the Critical icon, while failed writes use Warning.
        QCOMPARE(answerer.messages()[0].icon, QMessageBox::Critical);
    }
    QCOMPARE(fixture.shownEntries(), remaining);
    QCOMPARE(fixture.selectedRow(), selectedAfter);
    QCOMPARE(fixture.count(), QString::number(remaining.size()));
    // The file is rewritten in every case, also when nothing was deleted.
    QCOMPARE(fixture.listContent(), EditorFixture::format(remaining));
}

void PictureListEditorTest::clearAllLeavesAnEmptyFileAndZero_data()
{
    QTest::addColumn<bool>("listFileExists");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("no list file") << false << QStringList {};
    QTest::newRow("three entries") << true << QStringList { "/p/a.jpg", "/p/b, c.jpg", "/p/d.jpg" };
}

void PictureListEditorTest::clearAllLeavesAnEmptyFileAndZero()
{
    QFETCH(bool, listFileExists);
    QFETCH(QStringList, entries);

    EditorFixture fixture;
    if (listFileExists)
        QVERIFY(fixture.writeList(entries));
    fixture.open();
    // With no list file the label starts empty, otherwise at the number of entries.
    QCOMPARE(fixture.count(), entries.isEmpty() ? QString() : QString::number(entries.size()));
    if (!entries.isEmpty())
        fixture.listBox()->setCurrentRow(1);

    fixture.click("cmdClear");

    // Clear leaves a file of zero bytes in place, even where none existed before.
    QVERIFY(QFileInfo(fixture.listFile).isFile());
    QCOMPARE(fixture.listContent(), QByteArray());
    QCOMPARE(fixture.listBox()->count(), 0);
    QCOMPARE(fixture.count(), "0");
}

void PictureListEditorTest::failedListWriteIsShownAndListKeepsFileContent_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    QTest::newRow("add") << "CmdAdd"
                         << "were not added";
    QTest::newRow("delete") << "CmdDelete"
                            << "left as it was";
    QTest::newRow("clear") << "cmdClear"
                           << "left as it was";
}

void PictureListEditorTest::failedListWriteIsShownAndListKeepsFileContent()
{
    QFETCH(QString, button);
    QFETCH(QString, message);

    EditorFixture fixture;
    const QStringList entries { fixture.picture("a.jpg"), fixture.picture("b.jpg") };
    QVERIFY(fixture.writeList(entries));
    fixture.chosen = { fixture.picture("c.jpg") };
    fixture.open();
    // A selected row lets Delete reach the save instead of stopping at Choose a file to delete!.
    fixture.listBox()->setCurrentRow(0);
    // The data folder becomes an ordinary file, so the list cannot be written (a read-only
    // folder would not stop a test run as root).
    const QString folder = fixture.dir.filePath("data");
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    MessageBoxAnswerer answerer;
    fixture.click(qPrintable(button));

    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].icon, QMessageBox::Warning);
    // The message must carry both the wording for the action and the data folder's path.
    QVERIFY2(answerer.messages()[0].text.contains(message)
            && answerer.messages()[0].text.contains(folder),
        qPrintable(answerer.messages()[0].text));
    // The list still shows what the screensaver would have read before the failed change.
    QCOMPARE(fixture.shownEntries(), entries);
    QCOMPARE(fixture.count(), "2");
}

void PictureListEditorTest::listThatCannotBeReadWholeIsNeverRewritten_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("add") << "CmdAdd";
    QTest::newRow("delete") << "CmdDelete";
    QTest::newRow("clear") << "cmdClear";
}

void PictureListEditorTest::listThatCannotBeReadWholeIsNeverRewritten()
{
    QFETCH(QString, button);

    // A list longer than a list can hold (written by hand or by another program) shows what
    // fits; saving that would drop the rest, so every change is refused with the reason.
    EditorFixture fixture;
    QByteArray content;
    // The loop writes MaximumEntries + 1 quoted lines ending in CR LF, one more than a list holds.
    for (int i = 0; i <= PictureListFile::MaximumEntries; ++i)
        content += "\"/p/" + QByteArray::number(i) + ".jpg\"\r\n";
    QFile file(fixture.listFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    fixture.chosen = { fixture.picture("c.jpg") };
    fixture.open();
    fixture.listBox()->setCurrentRow(0);

    MessageBoxAnswerer answerer;
    fixture.click(qPrintable(button));

    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY2(answerer.messages()[0].text.contains(QStringLiteral("none of its pictures are lost")),
        qPrintable(answerer.messages()[0].text));
    // The file keeps all MaximumEntries + 1 lines, while the widget shows only MaximumEntries of
    // them.
    QCOMPARE(fixture.listContent(), content);
    QCOMPARE(fixture.listBox()->count(), PictureListFile::MaximumEntries);
}

void PictureListEditorTest::writeCutShortByAFullDiskChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("add") << "CmdAdd";
    QTest::newRow("delete") << "CmdDelete";
}

void PictureListEditorTest::writeCutShortByAFullDiskChangesNothing()
{
    QFETCH(QString, button);

    EditorFixture fixture;
    const QStringList entries { fixture.picture("a.jpg"), fixture.picture("b.jpg") };
    QVERIFY(fixture.writeList(entries));
    const QByteArray before = fixture.listContent();
    fixture.chosen = { fixture.picture("c.jpg") };
    fixture.open();
    fixture.listBox()->setCurrentRow(0);

    MessageBoxAnswerer answerer;
    {
        // The limit lasts only for the click, and the destructor lifts it before the test reads
        // files. At 16 bytes it is smaller than either new list, so the save fails with EFBIG.
        const FileSizeLimit nearlyFull(16);
        fixture.click(qPrintable(button));
    }

    QCOMPARE(answerer.messages().size(), 1);
    // The expected reason is the C library's own text for EFBIG, so it matches whatever wording
    // that library gives.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    QVERIFY2(answerer.messages()[0].text.contains(reason), qPrintable(answerer.messages()[0].text));
    // Although the limit lets part of a write through, the list file must still hold its earlier
    // bytes.
    QCOMPARE(fixture.listContent(), before);
    QCOMPARE(fixture.shownEntries(), entries);
    QCOMPARE(fixture.count(), "2");
}

void PictureListEditorTest::pathsThatAreNotUtf8KeepTheirBytes()
{
    // Two pictures in a folder named in Latin-1 ("Café"), listed by another program.
    EditorFixture fixture;
    const QByteArray folder = QFile::encodeName(fixture.dir.path()) + "/Caf\xE9/";
    const QByteArray content = '"' + folder + "a.jpg\"\r\n\"" + folder + "b.jpg\"\r\n";
    QFile file(fixture.listFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    fixture.open();
    // The row shows U+FFFD where the byte cannot be read as UTF-8.
    QCOMPARE(
        fixture.shownEntries().value(0), fixture.dir.path() + QStringLiteral("/Caf\uFFFD/a.jpg"));

    fixture.listBox()->setCurrentRow(1);
    MessageBoxAnswerer answerer;
    fixture.click("CmdDelete");

    QVERIFY2(answerer.messages().isEmpty(), qPrintable(answerer.texts().join(u'\n')));
    // The remaining line goes back to disk with its original byte rather than the replacement
    // character, so the path is kept as bytes.
    QCOMPARE(fixture.listContent(), '"' + folder + "a.jpg\"\r\n");
    QCOMPARE(fixture.count(), "1");
}

void PictureListEditorTest::markupInAPathShowsAsText()
{
    // Paths are outside text: the list and the question about a missing file show them as they
    // are written, never as markup.
    EditorFixture fixture;
    const QString listed = QStringLiteral("/x/<b>bold</b>.jpg");
    QVERIFY(fixture.writeList({ listed }));
    // The file is not created, so adding it asks the cannot-be-found question, which quotes the
    // path.
    const QString chosen = fixture.picture(QStringLiteral("<img src='other.png'>.jpg"), -1);
    fixture.chosen = { chosen };
    fixture.open();

    QCOMPARE(fixture.shownEntries(), QStringList { listed });
    const QFontMetrics metrics(fixture.listBox()->font());
    // The row's size hint must be at least as wide as the literal text; rendered as markup, the
    // tags would vanish and the row would be narrower.
    QVERIFY(fixture.listBox()->sizeHintForIndex(fixture.listBox()->model()->index(0, 0)).width()
        >= metrics.horizontalAdvance(listed));

    MessageBoxAnswerer answerer({ QMessageBox::No });
    fixture.click("CmdAdd");
    QCOMPARE(answerer.messages().size(), 1);
    QCOMPARE(answerer.messages()[0].text, question(chosen, " cannot be found!"));
    QCOMPARE(answerer.messages()[0].format, Qt::PlainText);
}

QTEST_MAIN(PictureListEditorTest)
#include "PictureListEditorTest.moc"
