/*
 * Tests GradeSheetImporter on sheets built in memory: marker and version in A1:B1, a header in row
 * 2 whose "*" cells bound the subject, project and additional sections, and graduates from row 3.
 * ScriptedInteraction stands in for the window, answering the twelve-point question from a list
 * and pressing stop from a chosen pump on. run() takes either a SheetBlock or a callable returning
 * one, so tests can throw reader errors or see whether reading happened. Where the effect on
 * earlier data matters, the result is applied to previousImport() and compared.
 */
#include "data/GradeSheetImporter.h"
#include "data/ImportError.h"
#include "util/ReadLimits.h"

#include <QLocale>
#include <QtTest>

#include <stdexcept>

using namespace blankomat;

namespace {

// The window's side of an import, scripted: answers to the 12-point question in turn
// (No once the script runs out) and the stop button pressed from a given pump on.
class ScriptedInteraction : public ImportInteraction
{
public:
    // Handed out front first, one per question; once empty every question is answered No.
    QList<bool> answers;
    int stopFromPump = -1;  // the pump (counted from 0) from which StopRequested is true
    // Every question asked, compared in twelvePointQuestion with the number expected.
    int questions = 0;
    // Counts processEvents calls; its value before the increment is the index of the current pump.
    int pumps = 0;

    bool askWarningYesNo(const QString &question) override
    {
        // Any other question ends the import with std::logic_error instead of an answer, so an
        // unscripted question cannot pass unnoticed.
        if (question != GradeSheetImporter::twelvePointQuestion())
            throw std::logic_error("unexpected question");
        ++questions;
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    bool processEvents() override
    {
        // With stopFromPump 2, pumps 0 and 1 return false and every later pump true; -1 never
        // stops.
        const bool stop = stopFromPump >= 0 && pumps >= stopFromPump;
        ++pumps;
        return stop;
    }
};

// Row 2 of a sheet made from the template: column 6 opens the subject section, then three
// subjects, the project pair, one additional course.
const QStringList templateHeader = {"Рег. №", "ФИО", "Номер аттестата", "Дата рождения", "СНИЛС", "*",
                                    "Русский язык", "Литература", "Алгебра и начала*математического анализа",
                                    "*", "Индивидуальный проект", "Тема проекта", "*",
                                    "Элективный курс \"Финансовая грамотность\"", "*"};

// Lines up cell for cell with templateHeader. There are six identity cells, the last empty under
// the first "*", then the marks. Then come "*" under each section star, a project mark 5 with
// topic "Робот", and course mark "зачтено". A marks list other than three long shifts everything
// after it.
QStringList pupilRow(const QString &fio, const QString &number, const QStringList &marks = {"5", "4", "3"})
{
    return QStringList{"1", fio, number, "05.06.2007", "112-233-445 95", ""} + marks
           + QStringList{"*", "5", "Робот", "*", "зачтено", "*"};
}

// Row 1 holds marker and version, with B1 "3.2" by default; row 2 is the header and pupil rows
// start at row 3.
SheetBlock templateSheet(const QList<QStringList> &pupilRows, const QString &version = "3.2")
{
    QList<QStringList> rows = {{"Blankomat", version}, templateHeader};
    rows += pupilRows;
    return SheetBlock::fromTexts(rows);
}

// stop() relies on these three rows: with them the pump after the last row is pump 5.
SheetBlock threePupils()
{
    return templateSheet({pupilRow("Иванов Иван Иванович", "101"), pupilRow("Петров Пётр Петрович", "102"),
                          pupilRow("Сидорова Анна Павловна", "103")});
}

// Differs from every sheet here in subjects, courses and graduate count (four), so anything of it
// that survives applyTo() shows in the comparisons.
GraduateList previousImport()
{
    GraduateList list;
    list.SubjectNames = {"Физика"};
    list.DopSubjectNames = {"Черчение"};
    for (const char *fio : {"Старый Один", "Старый Два", "Старый Три", "Старый Четыре"}) {
        TPupil p;
        p.FIO = fio;
        p.Marks = {"4"};
        p.SubjCount = 1;
        p.DopMarks = {"зачтено"};
        list.Pupils.append(p);
    }
    return list;
}

// The graduates' names in record order, used to compare imports by who is in them.
QStringList fios(const GraduateList &list)
{
    QStringList out;
    for (const TPupil &p : list.Pupils)
        out << p.FIO;
    return out;
}

} // namespace

// Lets SheetBlock serve as a QTest data column.
Q_DECLARE_METATYPE(SheetBlock)

class TestGradeSheetImport : public QObject
{
    Q_OBJECT

private slots:
    // The default locale is Russian, so limits() expects the limit numbers formatted as that
    // locale writes them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // The template marker and its version in A1:B1.
    void templateCheck_data()
    {
        QTest::addColumn<QString>("a1");
        QTest::addColumn<SheetCell>("b1");
        QTest::addColumn<QString>("error");  // empty: the sheet is imported

        // The error expected for a sheet with the right marker but a version below 3.1 or one that
        // cannot be read.
        const QString old = GradeSheetImporter::oldTemplateText();
        // Every accepted version is at least 3.1 compared part by part as integers, so 3.10 and
        // 10.0 pass and 3.1.5 passes too.
        QTest::newRow("3.1") << "Blankomat" << SheetCell{"3.1", false} << "";
        QTest::newRow("3.2") << "Blankomat" << SheetCell{"3.2", false} << "";
        QTest::newRow("4.0") << "Blankomat" << SheetCell{"4.0", false} << "";
        // The parts compare as numbers, not as characters.
        QTest::newRow("10.0") << "Blankomat" << SheetCell{"10.0", false} << "";
        QTest::newRow("3.10") << "Blankomat" << SheetCell{"3.10", false} << "";
        // A single part is a major version: "4" passes, while "3" and "3.0" fall below 3.1.
        QTest::newRow("4") << "Blankomat" << SheetCell{"4", false} << "";
        QTest::newRow("3.1.5") << "Blankomat" << SheetCell{"3.1.5", false} << "";
        QTest::newRow("3.0") << "Blankomat" << SheetCell{"3.0", false} << old;
        QTest::newRow("3.09 is 3.9") << "Blankomat" << SheetCell{"3.09", false} << "";
        QTest::newRow("2.10") << "Blankomat" << SheetCell{"2.10", false} << old;
        QTest::newRow("3") << "Blankomat" << SheetCell{"3", false} << old;
        // Only text with a point passes: a comma, a word or an empty cell gives the old-template
        // error.
        QTest::newRow("3,1 typed as text") << "Blankomat" << SheetCell{"3,1", false} << old;
        QTest::newRow("not a version") << "Blankomat" << SheetCell{"версия", false} << old;
        QTest::newRow("empty version") << "Blankomat" << SheetCell{"", false} << old;
        // The second field flags the cell as a number, and a numeric B1 is refused whatever its
        // value.
        QTest::newRow("number 3,1") << "Blankomat" << SheetCell{"3,1", true} << old;
        // With a decimal point the number's text would pass as text; as a number it never does.
        QTest::newRow("number 3.1, point locale") << "Blankomat" << SheetCell{"3.1", true} << old;
        QTest::newRow("number 4") << "Blankomat" << SheetCell{"4", true} << old;
        // The marker is compared case-sensitively. A wrong marker gives the wrong-format text, not
        // the old-template one, even when the version is old too.
        QTest::newRow("marker lower case") << "blankomat" << SheetCell{"3.2", false}
                                           << GradeSheetImporter::wrongFormatText();
        QTest::newRow("no marker, old version") << "Ведомость" << SheetCell{"2.0", false}
                                                << GradeSheetImporter::wrongFormatText();
    }

    // Only A1 and B1 of an otherwise valid three-graduate sheet change, so the outcome comes from
    // the template check alone: all three graduates on success, none on failure.
    void templateCheck()
    {
        QFETCH(QString, a1);
        QFETCH(SheetCell, b1);
        QFETCH(QString, error);
        SheetBlock sheet = threePupils();
        sheet.setText(1, 1, a1);
        sheet.setCell(1, 2, b1);
        ScriptedInteraction ui;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run(sheet);
        QCOMPARE(result.errorText, error);
        QCOMPARE(result.outcome, error.isEmpty() ? GradeSheetImportResult::Imported : GradeSheetImportResult::Failed);
        QCOMPARE(result.graduates.Pupils.size(), error.isEmpty() ? 3 : 0);
    }

    // Sheets that are not grade sheets, and reading failures, in the order the checks run.
    void structureFailures_data()
    {
        QTest::addColumn<SheetBlock>("sheet");
        QTest::addColumn<QString>("error");

        const QString outOfBounds = SheetBlock::outOfBoundsText();
        // Without a block the data-is-clear text comes back. A 1×1 block, or one with no row 2, is
        // read past its edge and gives the out-of-bounds text.
        QTest::newRow("no block") << SheetBlock() << GradeSheetImporter::dataIsClearText();
        QTest::newRow("empty sheet (A1 only)") << SheetBlock(1, 1) << outOfBounds;
        QTest::newRow("one row, marker only") << SheetBlock::fromTexts({{"Blankomat", "3.2"}}) << outOfBounds;
        // Row 2 must hold exactly four cells that are "*"; three or five give the damaged-file
        // text.
        QTest::newRow("three stars") << SheetBlock::fromTexts({{"Blankomat", "3.2"}, {"", "*", "*", "*"}})
                                     << GradeSheetImporter::damagedFileText();
        QTest::newRow("five stars") << SheetBlock::fromTexts({{"Blankomat", "3.2"}, {"*", "*", "*", "*", "*"}})
                                    << GradeSheetImporter::damagedFileText();
        // The star count is checked before the marker: a foreign A1 with three stars reports
        // damage, not a wrong format.
        QTest::newRow("stars counted before the marker")
            << SheetBlock::fromTexts({{"Другое", "1.0"}, {"*", "*", "*"}}) << GradeSheetImporter::damagedFileText();
        // Only columns 6, 9 and 10 hold exactly "*"; " *" and "* " do not count, leaving three.
        QTest::newRow("star cells must be exactly *")
            << SheetBlock::fromTexts({{"Blankomat", "3.2"}, {"", "", "", "", "", "*", "A", " *", "*", "*", "* "}})
            << GradeSheetImporter::damagedFileText();
        // Four stars in columns 3 to 6 leave the subject name after the last star, which ends in
        // the out-of-bounds text.
        QTest::newRow("all stars before the subjects")
            << SheetBlock::fromTexts({{"Blankomat", "3.2"}, {"", "", "*", "*", "*", "*", "Русский язык"}})
            << outOfBounds;
        // Stars in columns 3, 6, 8 and 10 with "Черчение" after the last one end in the
        // out-of-bounds text as well.
        QTest::newRow("additional section left open")
            << SheetBlock::fromTexts({{"Blankomat", "3.2"}, {"", "", "*", "", "", "*", "Русский язык", "*", "", "*",
                                                             "Черчение"}})
            << outOfBounds;
    }

    // Besides the error text, a structure failure counts as nothing read and carries no graduates.
    void structureFailures()
    {
        QFETCH(SheetBlock, sheet);
        QFETCH(QString, error);
        ScriptedInteraction ui;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run(sheet);
        QCOMPARE(result.outcome, GradeSheetImportResult::Failed);
        QCOMPARE(result.errorText, error);
        QVERIFY(!result.rowsWereRead());
        QVERIFY(!result.hasGraduates());
    }

    // A failure of the file layer reaches the user with its own text.
    void readerFailure_data()
    {
        // The callable throws before any sheet exists. Either exception's text becomes errorText
        // unchanged, Cyrillic and "\r" included; the runtime_error carries it as UTF-8.
        QTest::addColumn<bool>("asImportError");
        QTest::newRow("ImportError") << true;
        QTest::newRow("std::runtime_error, UTF-8") << false;
    }

    void readerFailure()
    {
        QFETCH(bool, asImportError);
        const QString text = QStringLiteral("Файл повреждён или обрезан и не может быть прочитан:\r/tmp/x.xlsx");
        ScriptedInteraction ui;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run([&]() -> SheetBlock {
            if (asImportError)
                throw ImportError(text);
            throw std::runtime_error(text.toStdString());
        });
        QCOMPARE(result.outcome, GradeSheetImportResult::Failed);
        QCOMPARE(result.errorText, text);
    }

    // Every field of a record, the subject gap, the project pair and the additional section.
    void recordsAndSections()
    {
        // Column 6 under the first "*" and column 21 after the closing "*" are never read, so "x"
        // and "не читается" appear nowhere. The two project pairs give two IndProjects entries.
        const SheetBlock sheet = SheetBlock::fromTexts({
            {"Blankomat", "3.2"},
            {"Рег. №", "ФИО", "Номер", "Дата рождения", "СНИЛС", "*", "Русский язык", "", "Литература", "Физика",
             "*", "Индивидуальный проект", "Тема", "Индивидуальный проект", "Тема 2", "*", "Черчение", "",
             "Астрономия", "*", "Примечание"},
            {"17", "Иванов Иван Иванович", "12345678901234", "05.06.2007", "11223344595", "x", "5", "4", "зачтено",
             "", "*", "5", "Робот-пылесос", "4", "Сайт школы", "*", "зачтено", "н/а", "", "*", "не читается"},
            {"18", "Петрова Анна", "", "31.02.2007", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
             ""},
        });
        ScriptedInteraction ui;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run(sheet);
        QCOMPARE(result.errorText, QString());
        QCOMPARE(result.outcome, GradeSheetImportResult::Imported);

        GraduateList expected;
        // The gaps close up in the names; each mark comes from the column under its name, and
        // what stands under a gap belongs to no subject.
        expected.SubjectNames = {"Русский язык", "Литература", "Физика"};
        expected.DopSubjectNames = {"Черчение", "Астрономия"};
        TPupil first;
        first.RegNum = "17";
        first.FIO = "Иванов Иван Иванович";
        first.AttNumber = "12345678901234";
        first.Birthday = QDate(2007, 6, 5);
        first.SNILS = "11223344595";  // normalised afterwards by the checks, not by the reading
        // "5" comes from under Русский язык and "зачтено" from under Литература; the "4" under the
        // gap is dropped, and Физика's cell is empty.
        first.Marks = {"5", "зачтено", ""};
        // Expected SubjCount is 2 against three marks here, two of which are non-empty.
        first.SubjCount = 2;
        first.IndProjects = {{"Робот-пылесос", "5"}, {"Сайт школы", "4"}};
        first.DopMarks = {"зачтено", ""};
        TPupil second;
        second.RegNum = "18";
        second.FIO = "Петрова Анна";
        // Each section gives one empty value per name or project pair. "31.02.2007" is no date, so
        // Birthday stays a default QDate, and the empty number and SNILS stay empty.
        second.Marks = {"", "", ""};
        second.IndProjects = {{}, {}};
        second.DopMarks = {"", ""};
        expected.Pupils = {first, second};

        QCOMPARE(result.graduates.SubjectNames, expected.SubjectNames);
        QCOMPARE(result.graduates.DopSubjectNames, expected.DopSubjectNames);
        QCOMPARE(result.graduates.Pupils.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const TPupil &got = result.graduates.Pupils[i];
            const TPupil &want = expected.Pupils[i];
            QCOMPARE(got.RegNum, want.RegNum);
            QCOMPARE(got.FIO, want.FIO);
            QCOMPARE(got.AttNumber, want.AttNumber);
            QCOMPARE(got.Birthday, want.Birthday);
            QCOMPARE(got.SNILS, want.SNILS);
            QCOMPARE(got.Marks, want.Marks);
            QCOMPARE(got.SubjCount, want.SubjCount);
            QCOMPARE(got.IndProjects, want.IndProjects);
            QCOMPARE(got.DopMarks, want.DopMarks);
        }
        // The field-by-field loop names the field that differs; this comparison then covers
        // whatever the loop does not check.
        QCOMPARE(result.graduates, expected);
    }

    // Each mark from the column under its own subject, with and without gaps between the
    // names; without gaps the columns are consecutive, as they always were.
    void marksUnderTheirSubjects_data()
    {
        QTest::addColumn<QStringList>("subjectHeader");  // columns 7 on, up to the first "*"
        QTest::addColumn<QStringList>("dopHeader");      // after the project section's "*"
        QTest::addColumn<QStringList>("marks");          // the graduate's cells under subjectHeader
        QTest::addColumn<QStringList>("dopMarks");       // the graduate's cells under dopHeader
        QTest::addColumn<QStringList>("expectedMarks");
        QTest::addColumn<QStringList>("expectedDopMarks");

        // Without gaps the marks are taken from consecutive columns and come back exactly as
        // typed.
        QTest::newRow("no gaps") << QStringList{"А", "Б", "В"} << QStringList{"Г", "Д"}
                                 << QStringList{"5", "4", "3"} << QStringList{"зачтено", "4"}
                                 << QStringList{"5", "4", "3"} << QStringList{"зачтено", "4"};
        QTest::newRow("one gap") << QStringList{"А", "", "Б", "В"} << QStringList{"Г", "Д"}
                                 << QStringList{"5", "", "4", "3"} << QStringList{"зачтено", "4"}
                                 << QStringList{"5", "4", "3"} << QStringList{"зачтено", "4"};
        // The "x" under each gap vanishes, leaving two marks in each section whichever end the
        // gaps stand at.
        QTest::newRow("gaps first and last") << QStringList{"", "А", "Б", ""} << QStringList{"", "Г", "", "Д", ""}
                                             << QStringList{"x", "5", "4", "x"}
                                             << QStringList{"x", "зачтено", "x", "4", "x"}
                                             << QStringList{"5", "4"} << QStringList{"зачтено", "4"};
        // "4" and "3" stand under the two gaps and are lost; "Б" gets the empty cell below it,
        // giving {"5", ""}.
        QTest::newRow("a mark under a gap belongs to nobody")
            << QStringList{"А", "", "", "Б"} << QStringList{"Г"} << QStringList{"5", "4", "3", ""}
            << QStringList{"5"} << QStringList{"5", ""} << QStringList{"5"};
    }

    void marksUnderTheirSubjects()
    {
        QFETCH(QStringList, subjectHeader);
        QFETCH(QStringList, dopHeader);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, dopMarks);
        QFETCH(QStringList, expectedMarks);
        QFETCH(QStringList, expectedDopMarks);

        // Subject names start at column 7, after the "*" at column 6; the project pair sits
        // between the second and third stars.
        const QStringList header = QStringList{"", "ФИО", "", "", "", "*"} + subjectHeader
                                   + QStringList{"*", "Индивидуальный проект", "Тема", "*"} + dopHeader
                                   + QStringList{"*"};
        // Aligned with header; under the project section stand mark 5 and topic "Робот".
        const QStringList row = QStringList{"1", "Иванов", "101", "", "", ""} + marks
                                + QStringList{"", "5", "Робот", ""} + dopMarks + QStringList{""};
        ScriptedInteraction ui;
        const GradeSheetImportResult result =
            GradeSheetImporter(ui, false).run(SheetBlock::fromTexts({{"Blankomat", "3.2"}, header, row}));
        QCOMPARE(result.errorText, QString());
        // value(0) yields a default TPupil when nothing was imported, so the comparisons below
        // fail instead of indexing past the end.
        const TPupil &pupil = result.graduates.Pupils.value(0);
        QCOMPARE(pupil.Marks, expectedMarks);
        QCOMPARE(pupil.DopMarks, expectedDopMarks);
        QCOMPARE(result.graduates.SubjectNames.size(), expectedMarks.size());
        QCOMPARE(result.graduates.DopSubjectNames.size(), expectedDopMarks.size());
        // The pair is stored topic first, mark second, though the mark's column comes first in the
        // sheet.
        QCOMPARE(pupil.IndProjects, QVector<TIndProject>({{"Робот", "5"}}));
    }

    // A sheet far beyond any school is refused with a message that names the limit; one at
    // the limit is read.
    void limits_data()
    {
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("dopSubjects");
        QTest::addColumn<int>("projects");
        QTest::addColumn<int>("graduates");
        QTest::addColumn<QString>("error");

        // "at every limit" sets subjects, courses and projects each to kMaxSubjects and graduates
        // to kMaxGraduates. Each later row goes one past a single limit. Too many projects or
        // courses also gives the subjects text.
        const int maxSubjects = ReadLimits::kMaxSubjects;
        const int maxGraduates = ReadLimits::kMaxGraduates;
        const QString subjects = GradeSheetImporter::tooManySubjectsText();
        const QString graduates = GradeSheetImporter::tooManyGraduatesText();
        QTest::newRow("at every limit") << maxSubjects << maxSubjects << maxSubjects << maxGraduates << "";
        QTest::newRow("one subject more") << maxSubjects + 1 << 1 << 1 << 3 << subjects;
        QTest::newRow("one additional course more") << 3 << maxSubjects + 1 << 1 << 3 << subjects;
        QTest::newRow("one project more") << 3 << 1 << maxSubjects + 1 << 3 << subjects;
        QTest::newRow("one graduate more") << 3 << 1 << 1 << maxGraduates + 1 << graduates;
    }

    void limits()
    {
        QFETCH(int, subjects);
        QFETCH(int, dopSubjects);
        QFETCH(int, projects);
        QFETCH(int, graduates);
        QFETCH(QString, error);

        // Sized to fit exactly. With 3 subjects, 1 project, 1 course and 3 graduates the block has
        // 5 rows and 6+3+1+2+1+1+1 = 15 columns, the last holding the closing "*".
        SheetBlock sheet(graduates + 2, 6 + subjects + 1 + 2 * projects + 1 + dopSubjects + 1);
        sheet.setText(1, 1, QStringLiteral("Blankomat"));
        sheet.setText(1, 2, QStringLiteral("3.2"));
        // Pre-incremented, so every write after the star at column 6 lands in the next free
        // column.
        int column = 6;
        sheet.setText(2, column, QStringLiteral("*"));
        for (int i = 0; i < subjects; ++i)
            sheet.setText(2, ++column, QStringLiteral("Предмет %1").arg(i));
        sheet.setText(2, ++column, QStringLiteral("*"));
        for (int i = 0; i < projects; ++i) {
            sheet.setText(2, ++column, GradeSheetImporter::individualProjectHeader());
            sheet.setText(2, ++column, QStringLiteral("Тема"));
        }
        sheet.setText(2, ++column, QStringLiteral("*"));
        for (int i = 0; i < dopSubjects; ++i)
            sheet.setText(2, ++column, QStringLiteral("Курс %1").arg(i));
        sheet.setText(2, ++column, QStringLiteral("*"));
        // Only names are written, in rows 3 to graduates+2; every graduate row therefore has a
        // non-empty column 2 up to the block's end.
        for (int row = 3; row < graduates + 3; ++row)
            sheet.setText(row, 2, QStringLiteral("Выпускник %1").arg(row));

        ScriptedInteraction ui;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run(sheet);
        QCOMPARE(result.errorText, error);
        // A refusal must name its limit: the graduate limit for the graduate text, the subject
        // limit otherwise, formatted by the default locale.
        QVERIFY(error.contains(QLocale().toString(error == GradeSheetImporter::tooManyGraduatesText()
                                                      ? ReadLimits::kMaxGraduates
                                                      : ReadLimits::kMaxSubjects))
                || error.isEmpty());
        GraduateList current = previousImport();
        // applyTo() returns true only when it took the import over; after a refusal current must
        // still equal previousImport().
        QCOMPARE(result.applyTo(current), error.isEmpty());
        if (error.isEmpty()) {
            QCOMPARE(current.Pupils.size(), graduates);
            QCOMPARE(current.SubjectNames.size(), subjects);
            QCOMPARE(current.Pupils.constLast().Marks.size(), subjects);
            QCOMPARE(current.Pupils.constLast().IndProjects.size(), projects);
        } else {
            QCOMPARE(current, previousImport());
        }
    }

    // Where the graduate rows end: the first row from row 3 with an empty column 2.
    void graduateRows_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("expected");

        // A complete pupil row except that its name is empty.
        const QStringList blankFio = pupilRow("", "104");
        QTest::newRow("header only") << QList<QStringList>{} << QStringList{};
        // An empty name in row 3 ends the graduates at once, so the named row after it is never
        // reached.
        QTest::newRow("row 3 empty") << QList<QStringList>{blankFio, pupilRow("Иванов", "101")} << QStringList{};
        QTest::newRow("to the last used row")
            << QList<QStringList>{pupilRow("Иванов", "101"), pupilRow("Петров", "102")}
            << QStringList{"Иванов", "Петров"};
        // Reading stops at the first empty name even when named rows follow.
        QTest::newRow("ends before an empty name")
            << QList<QStringList>{pupilRow("Иванов", "101"), blankFio, pupilRow("Петров", "102")}
            << QStringList{"Иванов"};
    }

    void graduateRows()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, expected);
        ScriptedInteraction ui;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run(templateSheet(rows));
        QCOMPARE(result.outcome, GradeSheetImportResult::Imported);
        QCOMPARE(fios(result.graduates), expected);
        QCOMPARE(result.hasGraduates(), !expected.isEmpty());
        // Even without graduates the subject lists are taken over.
        QCOMPARE(result.graduates.SubjectNames.size(), 3);
    }

    // The question about marks above 5: after Yes never again in this import, after No at
    // each such mark; never for words, marks up to 5, projects or additional courses.
    void twelvePointQuestion_data()
    {
        QTest::addColumn<QList<QStringList>>("marks");  // main-subject marks, one list per graduate
        QTest::addColumn<bool>("optionBefore");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("optionAfter");

        // Five marks above 5 in all: 10, 11, 12, then 12 and 9.
        const QList<QStringList> twelves = {{"10", "11", "12"}, {"12", "4", "9"}};
        QTest::newRow("Yes once") << twelves << false << QList<bool>{true} << 1 << true;
        // After each No the question comes back at the next such mark, so five Noes mean five
        // questions; No then Yes stops at two.
        QTest::newRow("No each time") << twelves << false << QList<bool>{false, false, false, false, false} << 5
                                      << false;
        QTest::newRow("No, then Yes") << twelves << false << QList<bool>{false, true} << 2 << true;
        QTest::newRow("option already on") << twelves << true << QList<bool>{} << 0 << true;
        QTest::newRow("words and marks up to 5")
            << QList<QStringList>{{"зачтено", "5", "4"}, {"", "1", "н/а"}} << false << QList<bool>{} << 0 << false;
        // 6 is the smallest mark that asks.
        QTest::newRow("6 is above 5") << QList<QStringList>{{"5", "6", "5"}} << false << QList<bool>{false} << 1
                                      << false;
    }

    void twelvePointQuestion()
    {
        QFETCH(QList<QStringList>, marks);
        QFETCH(bool, optionBefore);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(bool, optionAfter);

        QList<QStringList> rows;
        for (qsizetype i = 0; i < marks.size(); ++i) {
            QStringList row = pupilRow(QStringLiteral("Выпускник %1").arg(i), QString::number(101 + i), marks[i]);
            row[11] = "12";  // the project's mark
            row[14] = "11";  // the additional course
            rows << row;
        }
        ScriptedInteraction ui;
        ui.answers = answers;
        // optionBefore is the auto12To5 state the import starts with; when it is already on no
        // question is asked.
        const GradeSheetImportResult result = GradeSheetImporter(ui, optionBefore).run(templateSheet(rows));
        QCOMPARE(result.outcome, GradeSheetImportResult::Imported);
        QCOMPARE(ui.questions, questions);
        QCOMPARE(result.auto12To5, optionAfter);
        // Reports only a change from off to on during this import, not the option's state.
        QCOMPARE(result.auto12To5TurnedOn(optionBefore), optionAfter && !optionBefore);
        // The marks are kept as the cells hold them; printing translates them.
        for (qsizetype i = 0; i < marks.size(); ++i)
            QCOMPARE(result.graduates.Pupils[i].Marks, marks[i]);
    }

    // The stop button: before reading nothing happens; during the rows the rows read so far
    // are the import, and nothing of the previous import survives beside them.
    void stop_data()
    {
        QTest::addColumn<int>("stopFromPump");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("expected");  // the graduates after applyTo()

        // Only a stop before reading keeps these names.
        const QStringList previous = fios(previousImport());
        // Pump 0 comes before reading, pumps 1 and 2 around the header, then one after each row.
        QTest::newRow("before reading") << 0 << int(GradeSheetImportResult::StoppedBeforeReading) << previous;
        // A stop at pump 1 or 2 already counts as during the rows, and applying it replaces the
        // previous graduates with none.
        QTest::newRow("during the header") << 1 << int(GradeSheetImportResult::StoppedDuringRows) << QStringList{};
        QTest::newRow("after the header") << 2 << int(GradeSheetImportResult::StoppedDuringRows) << QStringList{};
        // With three rows, pump 3 follows the first row and pump 5 the last. A stop that first
        // shows at pump 5 still counts as a full import.
        QTest::newRow("after the first row") << 3 << int(GradeSheetImportResult::StoppedDuringRows)
                                             << QStringList{"Иванов Иван Иванович"};
        QTest::newRow("after the second row")
            << 4 << int(GradeSheetImportResult::StoppedDuringRows)
            << QStringList{"Иванов Иван Иванович", "Петров Пётр Петрович"};
        QTest::newRow("after the last row")
            << 5 << int(GradeSheetImportResult::Imported)
            << QStringList{"Иванов Иван Иванович", "Петров Пётр Петрович", "Сидорова Анна Павловна"};
        QTest::newRow("never") << -1 << int(GradeSheetImportResult::Imported)
                               << QStringList{"Иванов Иван Иванович", "Петров Пётр Петрович",
                                              "Сидорова Анна Павловна"};
    }

    void stop()
    {
        QFETCH(int, stopFromPump);
        QFETCH(int, outcome);
        QFETCH(QStringList, expected);

        ScriptedInteraction ui;
        ui.stopFromPump = stopFromPump;
        // Set only when the callable runs, telling whether reading began.
        bool read = false;
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run([&] {
            read = true;
            return threePupils();
        });
        QCOMPARE(int(result.outcome), outcome);
        // Stopping at pump 0 means the callable never ran.
        QCOMPARE(read, outcome != GradeSheetImportResult::StoppedBeforeReading);

        GraduateList current = previousImport();
        // A stop during rows still applies: the rows read so far, even none, replace the previous
        // graduates entirely.
        QCOMPARE(result.applyTo(current), result.rowsWereRead());
        QCOMPARE(fios(current), expected);
        if (result.rowsWereRead()) {
            QCOMPARE(current.SubjectNames, result.graduates.SubjectNames);
            QCOMPARE(current.Pupils.size(), expected.size());  // records and list agree
        } else {
            QCOMPARE(current, previousImport());
        }
    }

    // A failed import leaves the previous graduates, subjects and list exactly as they were.
    void failedImportKeepsData_data()
    {
        QTest::addColumn<SheetBlock>("sheet");

        // Each sheet fails at a different check: the version, the star count, the bounds and the
        // missing block.
        QTest::newRow("old template") << templateSheet({pupilRow("Иванов", "101")}, "3.0");
        QTest::newRow("damaged") << SheetBlock::fromTexts({{"Blankomat", "3.2"}, {"*"}});
        QTest::newRow("empty sheet") << SheetBlock(1, 1);
        QTest::newRow("no block") << SheetBlock();
    }

    void failedImportKeepsData()
    {
        QFETCH(SheetBlock, sheet);
        ScriptedInteraction ui;
        // A Yes is ready in case the question comes; a failed import must still not report the
        // option turned on.
        ui.answers = {true};
        const GradeSheetImportResult result = GradeSheetImporter(ui, false).run(sheet);
        QCOMPARE(result.outcome, GradeSheetImportResult::Failed);
        QVERIFY(!result.errorText.isEmpty());
        GraduateList current = previousImport();
        QVERIFY(!result.applyTo(current));
        QCOMPARE(current, previousImport());
        QVERIFY(!result.auto12To5TurnedOn(false));
    }
};

QTEST_GUILESS_MAIN(TestGradeSheetImport)
#include "tst_gradesheetimport.moc"
