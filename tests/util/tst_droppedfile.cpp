/*
 * Checks that classifyDroppedFile sorts a dropped path into a DroppedFileKind by writing a real
 * file with a chosen name and leading bytes into a temporary directory and comparing the returned
 * kind. Each row of classify_data feeds classify through QTest's fetch columns. A separate slot
 * checks that directories come back as Ignored even when their name looks like a spreadsheet.
 */
#include "util/DroppedFile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;

class TestDroppedFile : public QObject
{
    Q_OBJECT

private slots:
    void classify_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Kind is stored as int so the column needs no registered metatype for DroppedFileKind;
        // classify casts the result to int the same way before comparing.
        QTest::addColumn<int>("kind");

        const QByteArray zip("PK\x03\x04", 4);
        const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        QTest::newRow("xlsx") << "Ведомость.xlsx" << zip << int(DroppedFileKind::GradeSheet);
        QTest::newRow("xlsm") << "a.xlsm" << zip << int(DroppedFileKind::GradeSheet);
        QTest::newRow("xltx") << "a.xltx" << zip << int(DroppedFileKind::GradeSheet);
        QTest::newRow("ods") << "a.ods" << zip << int(DroppedFileKind::GradeSheet);
        QTest::newRow("xls") << "a.xls" << ole << int(DroppedFileKind::GradeSheet);
        QTest::newRow("layout") << "Мой принтер.blm" << QByteArray("[Lines]\r\n") << int(DroppedFileKind::Layout);
        // The same layout content under an upper-case extension is expected to be Invalid, so only
        // the lower-case extension may count as a layout.
        QTest::newRow("layout in capitals") << "A.BLM" << QByteArray("[Lines]\r\n") << int(DroppedFileKind::Invalid);
        QTest::newRow("text") << "notes.txt" << QByteArray("hello") << int(DroppedFileKind::Invalid);
        QTest::newRow("picture") << "a.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << int(DroppedFileKind::Invalid);
    }

    void classify()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        // Each row gets its own directory, which is removed when dir goes out of scope, so names
        // from different rows never collide.
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(int(classifyDroppedFile(file.fileName())), kind);
    }

    void folderIsIgnored()
    {
        QTemporaryDir dir;
        QCOMPARE(classifyDroppedFile(dir.path()), DroppedFileKind::Ignored);
        // A directory named like a spreadsheet must still be Ignored, so the result cannot depend
        // on the extension alone.
        QDir(dir.path()).mkdir(QStringLiteral("sheet.xlsx"));
        QCOMPARE(classifyDroppedFile(dir.filePath(QStringLiteral("sheet.xlsx"))), DroppedFileKind::Ignored);
    }
};

QTEST_GUILESS_MAIN(TestDroppedFile)
#include "tst_droppedfile.moc"
