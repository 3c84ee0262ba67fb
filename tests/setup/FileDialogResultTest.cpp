#include "startup/FileDialogResult.h"

#include <QTest>

using namespace canvasfall;

// The Windows file dialog's single-string result: "|" stands for NUL in the rows below.
class FileDialogResultTest : public QObject {
    Q_OBJECT
private slots:
    void countAndPaths_data();
    void countAndPaths();
};

namespace {

QString withNuls(QString text)
{
    return text.replace(u'|', QChar(0));
}

} // namespace

void FileDialogResultTest::countAndPaths_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("path");

    QTest::newRow("single file") << "C:\\Pics\\a.jpg" << 1 << 1 << "C:\\Pics\\a.jpg";
    QTest::newRow("single file in a root folder") << "C:\\a.jpg" << 1 << 1 << "C:\\a.jpg";
    QTest::newRow("one name after a folder") << "C:\\Pics|a.jpg" << 1 << 1 << "C:\\Pics\\a.jpg";
    QTest::newRow("one name in a root folder") << "C:\\|a.jpg" << 1 << 1 << "C:\\a.jpg";
    QTest::newRow("first of three") << "C:\\Pics|a.jpg|b.gif|c.bmp" << 3 << 1 << "C:\\Pics\\a.jpg";
    QTest::newRow("second of three") << "C:\\Pics|a.jpg|b.gif|c.bmp" << 3 << 2 << "C:\\Pics\\b.gif";
    QTest::newRow("last of three") << "C:\\Pics|a.jpg|b.gif|c.bmp" << 3 << 3 << "C:\\Pics\\c.bmp";
    QTest::newRow("second in a root folder") << "D:\\|x.bmp|y.gif" << 2 << 2 << "D:\\y.gif";
    QTest::newRow("blanks and commas in names") << "C:\\My Pictures|Sea, evening.jpg|b.jpg" << 2
                                                << 1 << "C:\\My Pictures\\Sea, evening.jpg";
    QTest::newRow("beyond the last name") << "C:\\Pics|a.jpg|b.gif" << 2 << 3 << "";
}

void FileDialogResultTest::countAndPaths()
{
    QFETCH(QString, result);
    QFETCH(int, count);
    QFETCH(int, k);
    QFETCH(QString, path);

    QCOMPARE(CountFiles(withNuls(result)), count);
    QCOMPARE(GetFile(withNuls(result), k), path);
}

QTEST_GUILESS_MAIN(FileDialogResultTest)
#include "FileDialogResultTest.moc"
