/*
 * Reads a grade sheet, given as a block of cells, into a GraduateList. run checks that the block
 * is not empty, that the header row has exactly four star cells, and that the template name and a
 * current version are present. It then bounds the graduate count. The header row is read as three
 * star-terminated sections (subjects, individual projects and further subjects), then one pupil
 * per row from row 3 down to the last row with a name. The interaction is polled between steps so
 * the user can stop, and it is asked at each mark above 5 until the answer is Yes. Any ImportError
 * or standard exception becomes an empty result that holds its message.
 */
#include "data/GradeSheetImporter.h"

#include "data/ImportError.h"
#include "data/MarkText.h"
#include "util/ReadLimits.h"
#include "util/TextFormat.h"

#include <QLocale>
#include <QVersionNumber>

namespace blankomat {

namespace {

const QString star = QStringLiteral("*");

// Columns of a graduate row.
constexpr int colRegNum = 1;
// Columns and rows are 1-based, matching the template name read at row 1, column 1.
constexpr int colFIO = 2;
constexpr int colAttNumber = 3;
constexpr int colBirthday = 4;
constexpr int colSNILS = 5;
constexpr int firstSubjectColumn = 7;
constexpr int headerRow = 2;
constexpr int firstGraduateRow = 3;

// The count stays qsizetype in the comparison, so a huge count is not cut down to int first.
void refuseMoreThan(qsizetype count, int limit, const QString &text)
{
    if (count > limit)
        throw ImportError(text);
}

} // namespace

bool GradeSheetImportResult::applyTo(GraduateList &current) const
{
    // When rowsWereRead() is false, current is left as it was and false is returned. Otherwise the
    // whole list is replaced, not merged.
    if (!rowsWereRead())
        return false;
    current = graduates;
    return true;
}

QString GradeSheetImporter::dataIsClearText()
{
    return QStringLiteral("Data is clear");
}

QString GradeSheetImporter::damagedFileText()
{
    return QStringLiteral("Файл поврежден или имеет неверный формат");
}

QString GradeSheetImporter::wrongFormatText()
{
    return QStringLiteral("Файл имеет неверный формат.\rСоздайте новую оценочную ведомость\r"
                          "и перенесите в неё данные.");
}

QString GradeSheetImporter::oldTemplateText()
{
    return QStringLiteral("Эта оценочная ведомость создана из старого шаблона.\r"
                          "Создайте новую оценочную ведомость\rи перенесите в неё данные.");
}

QString GradeSheetImporter::twelvePointQuestion()
{
    return QStringLiteral("Встречаются отметки выше \"5\".\r\n\r\n"
                          "Включить автоматический перевод из 12-бальной системы?");
}

QString GradeSheetImporter::individualProjectHeader()
{
    return QStringLiteral("Индивидуальный проект");
}

QString GradeSheetImporter::minimalVersion()
{
    // Compared as a version number in isCurrentVersion, not as text.
    return QStringLiteral("3.1");
}

int GradeSheetImporter::firstGraduateRow()
{
    return blankomat::firstGraduateRow;
}

QString GradeSheetImporter::tooManyGraduatesText()
{
    // The limit is written with the user's locale, digit grouping included.
    return TextFormat::format(QStringLiteral("В оценочной ведомости больше %S выпускников.\r"
                                             "Столько не бывает в одной ведомости; разделите её на несколько."),
                              {QLocale().toString(ReadLimits::kMaxGraduates)});
}

QString GradeSheetImporter::tooManySubjectsText()
{
    return TextFormat::format(QStringLiteral("В строке заголовка оценочной ведомости больше %S предметов в одном "
                                             "разделе.\rСтолько не бывает; проверьте строку 2 ведомости."),
                              {QLocale().toString(ReadLimits::kMaxSubjects)});
}

GradeSheetImporter::GradeSheetImporter(ImportInteraction &interaction, bool auto12To5)
    : m_interaction(interaction)
    , m_auto12To5(auto12To5)
{
}

GradeSheetImportResult GradeSheetImporter::run(const SheetBlock &block)
{
    // Wraps the block in a reader so that both overloads share one path; the lambda returns a copy
    // of the block.
    return run([&block] { return block; });
}

GradeSheetImportResult GradeSheetImporter::run(const BlockReader &readBlock)
{
    GradeSheetImportResult result;
    // A stop before anything is read: the result says so and carries the scale option, but holds
    // no graduates.
    if (m_interaction.processEvents()) {
        result.outcome = GradeSheetImportResult::StoppedBeforeReading;
        result.auto12To5 = m_auto12To5;
        return result;
    }

    try {
        // Reading happens inside the try, so a reader that throws is reported like a bad sheet.
        const SheetBlock block = readBlock();
        if (block.isEmpty())
            throw ImportError(dataIsClearText());
        checkStarCount(block);
        checkTemplate(block);

        const int last = lastGraduateRow(block);
        // When row 3 has no name, last is 2 and the count is 0, which passes.
        refuseMoreThan(last - firstGraduateRow() + 1, ReadLimits::kMaxGraduates, tooManyGraduatesText());
        m_interaction.processEvents();
        const Header header = readHeader(block);
        bool stop = m_interaction.processEvents();

        result.graduates.SubjectNames = header.subjects.names;
        result.graduates.DopSubjectNames = header.dopSubjects.names;
        // Set before the loop; a stop switches it to StoppedDuringRows and keeps the pupils read
        // so far.
        result.outcome = GradeSheetImportResult::Imported;
        for (int row = firstGraduateRow(); row <= last; ++row) {
            // stop is checked before each row, so a row that has started is always finished.
            if (stop) {
                result.outcome = GradeSheetImportResult::StoppedDuringRows;
                break;
            }
            result.graduates.Pupils.append(readPupil(block, header, row));
            stop = m_interaction.processEvents();
        }
    } catch (const ImportError &e) {
        // Any failure drops the graduates read so far; only the message remains.
        result = {};
        result.errorText = e.text();
    } catch (const std::exception &e) {
        result = {};
        result.errorText = QString::fromUtf8(e.what());
    }
    // Set after the try, so the value survives the reset above and reflects a Yes given during
    // reading.
    result.auto12To5 = m_auto12To5;
    return result;
}

void GradeSheetImporter::checkStarCount(const SheetBlock &block) const
{
    int stars = 0;
    // Star cells anywhere in the header row are counted, and exactly four are required.
    for (int column = 1; column <= block.columns(); ++column)
        if (block.text(headerRow, column) == star)
            ++stars;
    if (stars != 4)
        throw ImportError(damagedFileText());
}

void GradeSheetImporter::checkTemplate(const SheetBlock &block) const
{
    if (block.text(1, 1) != QStringLiteral("Blankomat"))
        throw ImportError(wrongFormatText());
    // A number there is refused outright: its text depends on the user's decimal separator,
    // and the current template keeps the version as text.
    const SheetCell &version = block.cell(1, 2);
    if (version.isNumber || !isCurrentVersion(version.text))
        throw ImportError(oldTemplateText());
}

// The parts of the version compare as numbers, so that "10.0" is newer than "3.1" and "3.10"
// newer than "3.9". A text that does not begin with a number is no version of ours.
bool GradeSheetImporter::isCurrentVersion(const QString &version)
{
    // QVersionNumber reads the leading numeric part, so "3.1 beta" counts as 3.1 and "3.0.9" is
    // refused. Text with no leading number gives a null version and is refused.
    const QVersionNumber number = QVersionNumber::fromString(version.trimmed());
    return !number.isNull() && number >= QVersionNumber::fromString(minimalVersion());
}

int GradeSheetImporter::lastGraduateRow(const SheetBlock &block)
{
    // The list ends at the first row whose name cell is empty; filled rows after it are ignored.
    // With names in rows 3 to 27 and row 28 empty, the result is 27.
    for (int row = firstGraduateRow(); row <= block.rows(); ++row)
        if (block.text(row, colFIO).isEmpty())
            return row - 1;
    return block.rows();
}

// Reading past the last column throws, as a sheet with a section left open must fail rather
// than run on.
GradeSheetImporter::Header GradeSheetImporter::readHeader(const SheetBlock &block)
{
    Header header;
    // Each section starts one column after the star that closed the previous one.
    int closing = readSection(block, firstSubjectColumn, header.subjects);
    closing = readProjectSection(block, closing + 1, header);
    readSection(block, closing + 1, header.dopSubjects);
    return header;
}

int GradeSheetImporter::readSection(const SheetBlock &block, int first, Section &section)
{
    int column = first;
    // Loops until a star. Empty header cells are skipped, so names need not be adjacent, and
    // columns records the column of each name.
    for (; block.text(headerRow, column) != star; ++column) {
        const QString &name = block.text(headerRow, column);
        if (name.isEmpty())
            continue;
        section.names.append(name);
        section.columns.append(column);
        // Checked after each name, so a runaway header fails as soon as it passes the limit.
        refuseMoreThan(section.names.size(), ReadLimits::kMaxSubjects, tooManySubjectsText());
    }
    return column;
}

// A column headed "Индивидуальный проект" holds the mark of project k, any other column its
// topic, after which k advances. Only the columns of counted projects are kept: one beyond the
// count has no record to go to.
int GradeSheetImporter::readProjectSection(const SheetBlock &block, int first, Header &header)
{
    int end = first;
    // The first pass finds the closing star and counts the mark columns, which gives the number of
    // projects.
    for (; block.text(headerRow, end) != star; ++end)
        if (block.text(headerRow, end) == individualProjectHeader())
            refuseMoreThan(++header.projectCount, ReadLimits::kMaxSubjects, tooManySubjectsText());
    int k = 0;
    // Headers mark, topic, mark, topic give (column, k) pairs (mark 0), (topic 0), (mark 1),
    // (topic 1). Once k reaches the count, the remaining columns are dropped.
    for (int column = first; column < end && k < header.projectCount; ++column) {
        const bool isMark = block.text(headerRow, column) == individualProjectHeader();
        header.projectColumns.append({column, k, isMark});
        if (!isMark)
            ++k;
    }
    return end;
}

TPupil GradeSheetImporter::readPupil(const SheetBlock &block, const Header &header, int row)
{
    TPupil pupil;
    pupil.FIO = block.text(row, colFIO);
    pupil.RegNum = block.text(row, colRegNum);
    pupil.AttNumber = block.text(row, colAttNumber);
    // Only the birthday text is parsed; the other fields are stored as read, without trimming.
    pupil.Birthday = TextFormat::parseShortDate(block.text(row, colBirthday));
    pupil.SNILS = block.text(row, colSNILS);

    pupil.Marks = readMarks(block, row, header.subjects.columns);
    // SubjCount counts the non-empty mark cells, not the subjects.
    pupil.SubjCount = 0;
    for (const QString &mark : pupil.Marks)
        if (!mark.isEmpty())
            ++pupil.SubjCount;

    pupil.IndProjects = readProjects(block, header, row);
    // Each mark from the column under its own name: an empty header cell between two names
    // must not shift the marks after it to the wrong subject.
    for (const int column : header.dopSubjects.columns)
        pupil.DopMarks.append(block.text(row, column));
    return pupil;
}

QStringList GradeSheetImporter::readMarks(const SheetBlock &block, int row, const QVector<int> &columns)
{
    QStringList marks;
    marks.reserve(columns.size());
    for (const int column : columns) {
        const QString mark = block.text(row, column);
        // Each main-subject mark goes through the 12-point test; project marks and further-subject
        // marks do not.
        askAbout12PointMark(mark);
        marks.append(mark);
    }
    return marks;
}

void GradeSheetImporter::askAbout12PointMark(const QString &mark)
{
    // After No the question comes again at the next such mark; after Yes the option is on.
    if (m_auto12To5 || MarkValue(mark) <= 5)
        return;
    if (m_interaction.askWarningYesNo(twelvePointQuestion()))
        m_auto12To5 = true;
}

QVector<TIndProject> GradeSheetImporter::readProjects(const SheetBlock &block, const Header &header,
                                                      int row) const
{
    // Sized by projectCount, and readProjectSection only records indexes below that count, so
    // every c.index fits.
    QVector<TIndProject> projects(header.projectCount);
    for (const ProjectColumn &c : header.projectColumns) {
        if (c.isMark)
            projects[c.index].Mark = block.text(row, c.column);
        else
            projects[c.index].Topic = block.text(row, c.column);
    }
    return projects;
}

} // namespace blankomat
