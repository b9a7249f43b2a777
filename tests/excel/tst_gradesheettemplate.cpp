/*
 * Checks the grade-sheet template found in the directory named by BLANKOMAT_EXE_DIR. It checks the
 * header layout as our Workbook reads it, and what openpyxl reports about the template. It also
 * checks that sheets filled from the template read back to the same texts, whether openpyxl or our
 * writer filled them and after a LibreOffice conversion. checkGradeSheetLayout holds the header
 * rules and runs on every table read from the template or its copies. Steps that need python3 with
 * openpyxl or LibreOffice skip when these are absent.
 */
#include "ExternalTools.h"

#include "excel/SpreadsheetAutomation.h"
#include "excel/Workbook.h"

#include <QJsonArray>
#include <QLocale>
#include <QtTest>

using namespace blankomat;
using namespace blankomat::testing;

namespace {

QString templatePath()
{
    return qEnvironmentVariable("BLANKOMAT_EXE_DIR") + QStringLiteral("/Шаблон Оценочная ведомость.xltx");
}

// The header rules the import applies to row 2, checked on a read table.
void checkGradeSheetLayout(const CellTable &t)
{
    QCOMPARE(t.text(1, 1), QStringLiteral("Blankomat"));
    // B1 is compared as text, not as a number.
    QVERIFY2(t.text(1, 2) >= QStringLiteral("3.1"), qPrintable(t.text(1, 2)));
    int stars = 0;
    // Row 2 must hold exactly four cells that are a lone star; a subject with a star inside its
    // name, like the one checked below, does not count.
    for (int c = 1; c <= t.columnCount(); ++c)
        stars += t.text(2, c) == QLatin1String("*");
    QCOMPARE(stars, 4);
    QCOMPARE(t.text(2, 6), QStringLiteral("*"));
    for (int c = 1; c <= 5; ++c)
        QVERIFY(!t.text(2, c).isEmpty());
    int c = 7;
    QStringList subjects;
    while (t.text(2, c) != QLatin1String("*"))
        subjects << t.text(2, c++);
    QVERIFY(subjects.size() >= 15);
    QVERIFY(subjects.contains(QStringLiteral("Алгебра и начала*математического анализа")));
    ++c;
    QCOMPARE(t.text(2, c), QStringLiteral("Индивидуальный проект"));
    QVERIFY(!t.text(2, c + 1).isEmpty());
    QCOMPARE(t.text(2, c + 2), QStringLiteral("*"));
    c += 3;
    QVERIFY(t.text(2, c) != QLatin1String("*"));  // at least one additional course
    while (t.text(2, c) != QLatin1String("*"))
        ++c;
    QCOMPARE(c, t.columnCount());  // the fourth mark closes the row
}

} // namespace

class TestGradeSheetTemplate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY2(QFileInfo::exists(templatePath()), qPrintable(templatePath()));
    }

    void layout()
    {
        const std::unique_ptr<Workbook> book = OpenWorkbook(templatePath());
        // The unfilled template reports isTemplate, and only its two header rows are used.
        QVERIFY(book->isTemplate());
        const CellTable t = book->readUsedRange();
        checkGradeSheetLayout(t);
        QCOMPARE(t.rowCount(), 2);  // no graduate rows yet
    }

    // openpyxl sees a template with a frozen header and the marks drop-down.
    void openpyxlReadsTemplate()
    {
        QString error;
        const QJsonObject seen = inspectWithOpenpyxl(templatePath(), &error);
        // Only a missing openpyxl skips; any other failure with an empty result fails the test.
        if (seen.isEmpty() && error.contains(QLatin1String("not installed")))
            QSKIP(qPrintable(error));
        QVERIFY2(!seen.isEmpty(), qPrintable(error));
        QCOMPARE(seen["template"].toBool(), true);
        // A freeze cell of C3 keeps rows 1 and 2 and columns A and B in view.
        QCOMPARE(seen["freeze"].toString(), QStringLiteral("C3"));
        QCOMPARE(seen["cells"].toObject()["B1"].toString(), QStringLiteral("3.4"));
        QCOMPARE(seen["validations"].toArray().size(), 2);
    }

    // A sheet filled from the template, by openpyxl and by our writer, reads to the same
    // graduates; LibreOffice opens the template and its save of the filled sheet reads alike.
    void filledSheetsRead()
    {
        const QString python = pythonWithOpenpyxl();
        if (python.isEmpty())
            QSKIP("python3 with openpyxl is not installed");
        const QString byOpenpyxl = m_dir.filePath(QStringLiteral("filled-openpyxl.xlsx"));
        QProcess p;
        p.start(python, {scriptPath(QStringLiteral("fill_template_openpyxl.py")), templatePath(), byOpenpyxl});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const CellTable theirs = OpenWorkbook(byOpenpyxl)->readUsedRange();
        checkGradeSheetLayout(theirs);
        QCOMPARE(theirs.text(3, 2), QStringLiteral("Иванов Иван Иванович"));
        // The certificate number keeps its leading zero, and E4 shows an eleven-digit number in
        // full.
        QCOMPARE(theirs.text(3, 3), QStringLiteral("07724000123"));
        QCOMPARE(theirs.text(3, 4), QStringLiteral("05.03.2007"));
        QCOMPARE(theirs.text(4, 4), QStringLiteral("31.12.2006"));
        QCOMPARE(theirs.text(4, 5), QStringLiteral("12345678901"));

        // The same rows written by our own writer.
        const QString byUs = m_dir.filePath(QStringLiteral("filled-ours.xlsx"));
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(templatePath());
            CellTable rows;
            // Rows from 3 on are copied with r - 2, so the first graduate lands in row 1 of the
            // block that is written from row 3.
            theirs.forEachCell([&](int r, int c, const CellTable::Entry &e) {
                if (r >= 3)
                    rows.setText(r - 2, c, e.text);
            });
            // The birth dates are set again as dates over their copied texts, so our writer stores
            // date values that must still read as 05.03.2007 and 31.12.2006.
            rows.setDate(1, 4, QDate(2007, 3, 5));
            rows.setDate(2, 4, QDate(2006, 12, 31));
            // The block runs from column 1, row 3 to the last column, row 4; the braces close the
            // book before the saved file is reopened.
            WriteRange(*book, rows, 1, 3, theirs.columnCount(), 4);
            book->saveAs(byUs);
        }
        QVERIFY(OpenWorkbook(byUs)->readUsedRange().sameTexts(theirs));

        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        QTemporaryDir loDir;
        QString error;
        // LibreOffice's .ods save of our file must read to the same texts, and its .xlsx
        // conversion of the template must keep the header layout.
        const QString ods = convertWithLibreOffice(byUs, QStringLiteral("ods"), loDir.path(), &error);
        QVERIFY2(!ods.isEmpty(), qPrintable(error));
        QVERIFY(OpenWorkbook(ods)->readUsedRange().sameTexts(theirs));
        const QString fromTemplate = convertWithLibreOffice(templatePath(), QStringLiteral("xlsx"), loDir.path(), &error);
        QVERIFY2(!fromTemplate.isEmpty(), qPrintable(error));
        checkGradeSheetLayout(OpenWorkbook(fromTemplate)->readUsedRange());
    }
};

QTEST_GUILESS_MAIN(TestGradeSheetTemplate)
#include "tst_gradesheettemplate.moc"
