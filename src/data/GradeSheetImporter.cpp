#include "data/GradeSheetImporter.h"

#include "data/ImportError.h"
#include "data/MarkText.h"
#include "util/TextFormat.h"

namespace blankomat {

namespace {

const QString star = QStringLiteral("*");

// Columns of a graduate row.
constexpr int colRegNum = 1;
constexpr int colFIO = 2;
constexpr int colAttNumber = 3;
constexpr int colBirthday = 4;
constexpr int colSNILS = 5;
constexpr int firstSubjectColumn = 7;
constexpr int headerRow = 2;
constexpr int firstGraduateRow = 3;

// The first "*" of row 2 from column on. Reading past the last column throws, as a sheet
// with a section left open must fail rather than run on.
int nextStar(const SheetBlock &block, int column)
{
    while (block.text(headerRow, column) != star)
        ++column;
    return column;
}

} // namespace

bool GradeSheetImportResult::applyTo(GraduateList &current) const
{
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
    return QStringLiteral("3.1");
}

int GradeSheetImporter::firstGraduateRow()
{
    return blankomat::firstGraduateRow;
}

GradeSheetImporter::GradeSheetImporter(ImportInteraction &interaction, bool auto12To5)
    : m_interaction(interaction)
    , m_auto12To5(auto12To5)
{
}

GradeSheetImportResult GradeSheetImporter::run(const SheetBlock &block)
{
    return run([&block] { return block; });
}

GradeSheetImportResult GradeSheetImporter::run(const BlockReader &readBlock)
{
    GradeSheetImportResult result;
    if (m_interaction.processEvents()) {
        result.outcome = GradeSheetImportResult::StoppedBeforeReading;
        result.auto12To5 = m_auto12To5;
        return result;
    }

    try {
        const SheetBlock block = readBlock();
        if (block.isEmpty())
            throw ImportError(dataIsClearText());
        checkStarCount(block);
        checkTemplate(block);

        const int last = lastGraduateRow(block);
        m_interaction.processEvents();
        const Header header = readHeader(block);
        bool stop = m_interaction.processEvents();

        result.graduates.SubjectNames = header.subjectNames;
        result.graduates.DopSubjectNames = header.dopSubjectNames;
        result.outcome = GradeSheetImportResult::Imported;
        for (int row = firstGraduateRow(); row <= last; ++row) {
            if (stop) {
                result.outcome = GradeSheetImportResult::StoppedDuringRows;
                break;
            }
            result.graduates.Pupils.append(readPupil(block, header, row));
            stop = m_interaction.processEvents();
        }
    } catch (const ImportError &e) {
        result = {};
        result.errorText = e.text();
    } catch (const std::exception &e) {
        result = {};
        result.errorText = QString::fromUtf8(e.what());
    }
    result.auto12To5 = m_auto12To5;
    return result;
}

void GradeSheetImporter::checkStarCount(const SheetBlock &block) const
{
    int stars = 0;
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
    // The version is compared as text, code unit by code unit ("10.0" is older than "3.1").
    // A number there is refused outright: its text depends on the user's decimal separator,
    // and the current template keeps the version as text.
    const SheetCell &version = block.cell(1, 2);
    if (version.isNumber || version.text < minimalVersion())
        throw ImportError(oldTemplateText());
}

int GradeSheetImporter::lastGraduateRow(const SheetBlock &block)
{
    for (int row = firstGraduateRow(); row <= block.rows(); ++row)
        if (block.text(row, colFIO).isEmpty())
            return row - 1;
    return block.rows();
}

GradeSheetImporter::Header GradeSheetImporter::readHeader(const SheetBlock &block)
{
    Header header;
    int column = firstSubjectColumn;
    for (; block.text(headerRow, column) != star; ++column)
        if (!block.text(headerRow, column).isEmpty())
            header.subjectNames.append(block.text(headerRow, column));

    header.projectFirstColumn = column + 1;
    header.projectEndColumn = nextStar(block, header.projectFirstColumn);
    for (column = header.projectFirstColumn; column < header.projectEndColumn; ++column)
        if (block.text(headerRow, column) == individualProjectHeader())
            ++header.projectCount;

    header.dopFirstColumn = header.projectEndColumn + 1;
    for (column = header.dopFirstColumn; block.text(headerRow, column) != star; ++column)
        if (!block.text(headerRow, column).isEmpty())
            header.dopSubjectNames.append(block.text(headerRow, column));
    return header;
}

TPupil GradeSheetImporter::readPupil(const SheetBlock &block, const Header &header, int row)
{
    TPupil pupil;
    pupil.FIO = block.text(row, colFIO);
    pupil.RegNum = block.text(row, colRegNum);
    pupil.AttNumber = block.text(row, colAttNumber);
    pupil.Birthday = TextFormat::parseShortDate(block.text(row, colBirthday));
    pupil.SNILS = block.text(row, colSNILS);

    pupil.Marks = readMarks(block, row, header.subjectNames.size());
    pupil.SubjCount = 0;
    for (const QString &mark : pupil.Marks)
        if (!mark.isEmpty())
            ++pupil.SubjCount;

    pupil.IndProjects = readProjects(block, header, row);
    // Consecutive columns from the section's first, however the names were spaced.
    for (qsizetype i = 0; i < header.dopSubjectNames.size(); ++i)
        pupil.DopMarks.append(block.text(row, header.dopFirstColumn + int(i)));
    return pupil;
}

QStringList GradeSheetImporter::readMarks(const SheetBlock &block, int row, qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    // Consecutive columns from the first subject column, however the names were spaced.
    for (qsizetype i = 0; i < count; ++i) {
        const QString mark = block.text(row, firstSubjectColumn + int(i));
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
    QVector<TIndProject> projects(header.projectCount);
    int k = 0;
    for (int column = header.projectFirstColumn; column < header.projectEndColumn; ++column) {
        const bool markColumn = block.text(headerRow, column) == individualProjectHeader();
        // A column beyond the counted projects has no record to go to and is not read.
        if (k < projects.size()) {
            if (markColumn)
                projects[k].Mark = block.text(row, column);
            else
                projects[k].Topic = block.text(row, column);
        }
        if (!markColumn)
            ++k;
    }
    return projects;
}

} // namespace blankomat
