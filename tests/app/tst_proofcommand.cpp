/*
 * Builds a three-graduate grade sheet, a saved settings store and a layout with its year line
 * moved, all once in a temporary folder, then runs the program binary with different option sets.
 * Each test checks the exit status, standard output, standard error and the PDF that results.
 * Every test reads the paths and settings that initTestCase stores in the members, so initTestCase
 * must succeed first. The year's position is checked by adding the font's descent to the measured
 * ink baseline. Failure rows name files through placeholders that are swapped for real paths
 * before each run.
 */
#include "../qr/QRReading.h"
#include "PrintedPage.h"
#include "ProgramRun.h"
#include "ProofPages.h"
#include "app/SettingsStore.h"
#include "data/MonthNames.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutStore.h"
#include "qr/QRPayload.h"
#include "render/DtkFont.h"
#include "util/AppPaths.h"

#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>

// `blankomat --proof` run as a user runs it: the proof PDF of a grade sheet's class with the
// shared data of the settings store and the layout the window would use, read back by poppler
// (pages, sizes, texts, the year measured on its layout line, the title page's QR code), and
// the failures that must leave no file.

using namespace programrun;

using namespace prooftest;

namespace {

// Rows follow sheet column order. The tests take column 1 as the full name (its first word as the
// surname), column 2 as the value checked on the front page and in the QR payload, and column 3 as
// the birth date.
QList<Row> threeGraduates()
{
    return {
        {"1", "Акимов Андрей Петрович", "78240000000101", "2008-03-01", "112-233-445 95", "5", "4"},
        {"2", "Борисова Вера Ивановна", "78240000000102", "2008-04-02", "223-344-556 39", "4", "4"},
        {"3", "Волков Глеб Сергеевич", "78240000000103", "2008-05-03", "334-455-667 84", "3", "5"},
    };
}

// The bottom edge of the 11 pt text cell below its ink baseline, mm.
double othersDescentMm()
{
    // The image serves only as a paint device that carries the print resolution, so QFontMetrics
    // measures descent in rendered-page pixels; 300 dpi, for example, gives 300 / 0.0254 ≈ 11811
    // dots per metre.
    QImage dots(1, 1, QImage::Format_RGB32);
    dots.setDotsPerMeterX(qRound(printedpage::Dpi / 0.0254));
    dots.setDotsPerMeterY(qRound(printedpage::Dpi / 0.0254));
    return QFontMetrics(blankomat::TFontOthers().toQFont(), &dots).descent() / printedpage::PxPerMm;
}

} // namespace

class TestProofCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The sheets are written by a Python script through writeSheet, so the whole class is
        // skipped when the interpreter or openpyxl is missing.
        if (!QFileInfo::exists(pythonPath) || QProcess::execute(pythonPath, {"-c", "import openpyxl"}) != 0)
            QSKIP("python3-openpyxl is not installed");
        QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath()));
        QVERIFY(m_dir.isValid());
        m_sheet = m_dir.filePath("class.xlsx");
        QVERIFY(writeSheet(QFINDTESTDATA("write_grade_sheet.py"), m_sheet, threeGraduates()));

        // Every run reads these saved settings; SchoolName is looked for on the title pages, and
        // RegionCode and IssueDate go into the expected QR payload.
        m_settings.SchoolName = QStringLiteral("Средняя школа № 7");
        m_settings.IssueDate = QDate(2025, 6, 28);
        m_settings.RegionCode = QStringLiteral("071");
        m_settings.Director = QStringLiteral("Петров П.П.");
        m_appData = m_dir.filePath("appdata");
        QVERIFY(QDir().mkpath(m_appData));
        QVERIFY(blankomat::SettingsStore(m_appData).save(m_settings));

        // This is a copy of the default layout with the year line at X 100, Y 60.5, used by the
        // "--layout" and "settings" rows, which expect exactly those numbers.
        m_movedLayout = m_dir.filePath("moved.blm");
        blankomat::LayoutFile moved = blankomat::LayoutFile::read(blankomat::LayoutStore::DefaultLayoutPath());
        moved.WriteInteger("YearLine", "X", 100);
        moved.WriteFloat("YearLine", "Y", 60.5);
        moved.save(m_movedLayout);
    }

    // Every graduate gets the pages in list order at their true sizes; the year stands on the
    // layout's line (the default layout, a file given, or the settings' last layout as the
    // window would load it), and the title page's code holds the graduate's payload.
    void proofOfTheClass_data()
    {
        QTest::addColumn<QString>("layoutSource");
        QTest::addColumn<int>("yearX");
        QTest::addColumn<double>("yearY");
        // The default row's expected position comes from the default layout itself; if a key were
        // absent the expectation would be -1 and the check would fail.
        const blankomat::LayoutFile defaults = blankomat::LayoutFile::read(blankomat::LayoutStore::DefaultLayoutPath());
        QTest::newRow("default layout") << "" << defaults.ReadInteger("YearLine", "X", -1)
                                        << defaults.ReadFloat("YearLine", "Y", -1);
        QTest::newRow("--layout") << "option" << 100 << 60.5;
        QTest::newRow("last layout of the settings") << "settings" << 100 << 60.5;
    }
    void proofOfTheClass()
    {
        QFETCH(QString, layoutSource);
        QFETCH(int, yearX);
        QFETCH(double, yearY);
        // Spaces in the data tag become hyphens, so each row writes its own PDF and its own
        // picture prefix.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString pdf = m_dir.filePath(tag + ".pdf");
        QStringList arguments{"--proof", m_sheet, "--output", pdf};
        QString appData = m_appData;
        if (layoutSource == "option") {
            arguments << "--layout" << m_movedLayout;
        } else if (layoutSource == "settings") {
            // A separate app data folder keeps LastFileName away from m_appData, which the other
            // tests use with no last layout.
            appData = m_dir.filePath("appdata-last-layout");
            QVERIFY(QDir().mkpath(appData));
            blankomat::StoredSettings settings = m_settings;
            settings.LastFileName = m_movedLayout;
            QVERIFY(blankomat::SettingsStore(appData).save(settings));
        }
        // A successful proof must print nothing at all, on either stream.
        const Run run = runProgram(arguments, appData);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, 0);

        const QList<QSizeF> sizes = pageSizesMm(pdf);
        // Three graduates each get three pages (title, front, back), so 9 pages are expected.
        QCOMPARE(sizes.size(), 9);
        for (int i = 0; i < 9; ++i) {
            // Every third page starting at index 0 is a title page, 220 × 155 mm; the others are
            // 290 × 205 mm, each within 0.5 mm.
            const QSizeF sheet = i % 3 == 0 ? QSizeF(220, 155) : QSizeF(290, 205);
            QVERIFY2(qAbs(sizes[i].width() - sheet.width()) < 0.5 && qAbs(sizes[i].height() - sheet.height()) < 0.5,
                     qPrintable(QStringLiteral("page %1: %2 x %3").arg(i + 1).arg(sizes[i].width()).arg(sizes[i].height())));
        }
        const QList<Row> graduates = threeGraduates();
        for (int graduate = 0; graduate < 3; ++graduate) {
            const QString surname = graduates[graduate][1].section(u' ', 0, 0);
            // Page numbers start at 1, so graduate g has the title on page 3g+1 and the front on
            // page 3g+2; the second graduate (g = 1) has pages 4 and 5.
            const QString title = pageText(pdf, 3 * graduate + 1);
            QVERIFY2(title.contains(surname) && title.contains(m_settings.SchoolName), qPrintable(title));
            const QString front = pageText(pdf, 3 * graduate + 2);
            QVERIFY2(front.contains(surname) && front.contains(graduates[graduate][2]), qPrintable(front));
        }

        // Page 4 is the second graduate's title page; both the year position and the QR code are
        // checked on it.
        const QImage page = pagePicture(pdf, 4, m_dir.filePath(tag));
        QVERIFY2(!page.isNull(), "pdftoppm failed");
        // The search box reaches from 2 mm left to 12 mm right of the line's X and from 6 mm above
        // to 1 mm below its Y; for the moved layout that is 98–112 mm by 54.5–61.5 mm.
        const QRect yearBox = printedpage::boxPx(page, yearX - 2, yearY - 6, yearX + 12, yearY + 1);
        // The layout's Y is the bottom of the text cell, so baseline plus descent must fall within
        // 0.1 mm of it, and the leftmost ink within 0.3 mm of X.
        const double bottomMm = printedpage::inkBaselineMm(page, yearBox) + othersDescentMm();
        QVERIFY2(qAbs(bottomMm - yearY) <= 0.1, qPrintable(QString::number(bottomMm)));
        QVERIFY2(qAbs(printedpage::inkColumnsMm(page, yearBox).first - yearX) <= 0.3, "year not at its line's X");

        // The expected payload is built from the second graduate's columns 1 and 2 and a region
        // made from the saved settings.
        blankomat::RegionChoice region;
        region.RegionCode = m_settings.RegionCode;
        region.FsDate = blankomat::FsDateText(m_settings.IssueDate);
        QString error;
        QCOMPARE(qrtest::zbarDecode(page, &error), blankomat::MakeQRDataString(graduates[1][1], graduates[1][2], region));
    }

    // The pages chosen, in the order title, front, back; the grey blank when asked for.
    void pagesChosen_data()
    {
        QTest::addColumn<QStringList>("options");
        // In pageKinds, T is a 220 mm wide title page and A is a 290 mm wide page.
        QTest::addColumn<QString>("pageKinds");  // one letter a page of the first graduate
        QTest::addColumn<QString>("blankWord");  // found in the first page's text, or absent
        QTest::addColumn<bool>("blankShown");
        // Even though "back,title" is asked for, the title still comes first, giving "TA".
        QTest::newRow("back and title") << QStringList{"--pages", "back,title"} << "TA" << "АТТЕСТАТ" << false;
        QTest::newRow("front with blank") << QStringList{"--pages", "front", "--with-blank"} << "A" << "ПРИЛОЖЕНИЕ" << true;
        QTest::newRow("all with blank") << QStringList{"--with-blank"} << "TAA" << "АТТЕСТАТ" << true;
    }
    void pagesChosen()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, pageKinds);
        QFETCH(QString, blankWord);
        QFETCH(bool, blankShown);
        const QString pdf = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".pdf");
        const Run run = runProgram(QStringList{"--proof", m_sheet, "--output", pdf} + options, m_appData);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QList<QSizeF> sizes = pageSizesMm(pdf);
        // Each of the three graduates gets pageKinds.size() pages.
        QCOMPARE(sizes.size(), 3 * pageKinds.size());
        for (int i = 0; i < sizes.size(); ++i) {
            // With i modulo the kind count, the letter repeats for each graduate; with "TA", pages
            // 1, 3 and 5 must be 220 mm wide.
            const double width = pageKinds[i % pageKinds.size()] == u'T' ? 220 : 290;
            QVERIFY2(qAbs(sizes[i].width() - width) < 0.5, qPrintable(QString::number(i + 1)));
        }
        // The word must appear on the first page exactly when the blank is drawn, and be absent
        // otherwise.
        QCOMPARE(pageText(pdf, 1).contains(blankWord), blankShown);
    }

    // What a page's composition has to tell (a graduate without a birth date) is one line on
    // standard output naming the graduate; the proof is written all the same.
    void notesOnStandardOutput()
    {
        QList<Row> graduates = threeGraduates();
        // Only the second graduate loses a birth date, so exactly one note is expected.
        graduates[1][3] = QString();
        const QString sheet = m_dir.filePath("no-birthday.xlsx");
        QVERIFY(writeSheet(QFINDTESTDATA("write_grade_sheet.py"), sheet, graduates));
        const QString pdf = m_dir.filePath("no-birthday.pdf");
        // Asking for only title and front gives 3 × 2 = 6 pages, which confirms the proof is still
        // written in full.
        const Run run = runProgram({"--proof", sheet, "--output", pdf, "--pages", "title,front"}, m_appData);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out.count(u'\n'), 1);
        QVERIFY2(run.out.startsWith(graduates[1][1] + ": Внимание! Данному выпускнику не назначена корректная дата рождения!"),
                 qPrintable(run.out));
        QCOMPARE(pageSizesMm(pdf).size(), 6);
    }

    // One line on standard error, nothing on standard output, and no output file (an older
    // one stays as it was).
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");
        // Rows expect status 4 for bad options and a missing layout, 3 for a missing or unreadable
        // sheet, and 5 for an output that can't be written; an empty errorPart matches any
        // message.
        QTest::newRow("unknown page") << QStringList{"--proof", "<sheet>", "--output", "<out>", "--pages", "title,cover"} << 4
                                      << "cover";
        QTest::newRow("no page named") << QStringList{"--proof", "<sheet>", "--output", "<out>", "--pages", ","} << 4
                                       << "--pages";
        QTest::newRow("no output") << QStringList{"--proof", "<sheet>"} << 4 << "--output";
        QTest::newRow("missing sheet") << QStringList{"--proof", "/nonexistent/ведомость.xlsx", "--output", "<out>"} << 3
                                       << "/nonexistent/ведомость.xlsx";
        QTest::newRow("not a workbook") << QStringList{"--proof", "<garbage>", "--output", "<out>"} << 3 << "";
        QTest::newRow("missing layout") << QStringList{"--proof", "<sheet>", "--output", "<out>", "--layout", "/nonexistent/макет.blm"}
                                        << 4 << "/nonexistent/макет.blm";
        QTest::newRow("missing folder") << QStringList{"--proof", "<sheet>", "--output", "/nonexistent/пробный.pdf"} << 5
                                        << "/nonexistent/пробный.pdf";
        QTest::newRow("output is a folder") << QStringList{"--proof", "<sheet>", "--output", "<folder>"} << 5 << "";
        QTest::newRow("a second sheet") << QStringList{"--proof", "<sheet>", "--output", "<out>", "другая.xlsx"} << 4
                                        << "другая.xlsx";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errorPart);
        // Each row gets a fresh folder holding an old proof, which the failed run must leave
        // unchanged.
        QTemporaryDir folder;
        const QString out = folder.filePath("старый.pdf");
        {
            QFile old(out);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old proof");
        }
        // Placeholders become real paths; "<garbage>" also creates a file that is not a zip
        // archive, so the run fails to read it as a workbook.
        for (QString &argument : arguments) {
            if (argument == "<sheet>") {
                argument = m_sheet;
            } else if (argument == "<out>") {
                argument = out;
            } else if (argument == "<folder>") {
                argument = folder.path();
            } else if (argument == "<garbage>") {
                argument = folder.filePath("garbage.xlsx");
                QFile file(argument);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a zip at all");
            }
        }
        const Run run = runProgram(arguments, m_appData);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith("Бланкомат: ") && run.err.contains(errorPart), qPrintable(run.err));

        QFile old(out);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old proof"));
        // Apart from the garbage input, the folder must hold only the old file, so no partial or
        // temporary output may remain.
        QStringList left = QDir(folder.path()).entryList(QDir::Files);
        left.removeAll("garbage.xlsx");
        QCOMPARE(left, QStringList{"старый.pdf"});
    }

    void helpNamesTheProof()
    {
        // This run is given no app data folder; only the option texts on standard output are
        // checked.
        const Run help = runProgram({"--help"});
        QCOMPARE(help.status, 0);
        for (const char *option : {"--proof <ФАЙЛ>", "--output <ФАЙЛ>", "--pages <СТРАНИЦЫ>", "--layout <ФАЙЛ.blm>", "--with-blank"})
            QVERIFY2(help.out.contains(QString::fromUtf8(option)), option);
    }

private:
    // These fields hold state shared by every test, and m_dir removes all generated files when the
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_sheet;
    QString m_appData;
    QString m_movedLayout;
    blankomat::StoredSettings m_settings;
};

QTEST_MAIN(TestProofCommand)
#include "tst_proofcommand.moc"
