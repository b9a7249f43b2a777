/*
 * Finds texts that overrun their layout lines by composing pages in printer mode at CheckDpi on a
 * recording canvas, then measuring each recorded text against the room of its line. run first
 * composes the title page without a graduate to check the shared school texts once. It then
 * composes all three pages for each graduate. measure keeps only texts on lines listed in
 * CheckedLines whose source fits the current pass. m_reported stops faults of the grade sheet
 * itself from being repeated for every graduate. Print options are reset to their defaults for
 * every composition, so the result does not depend on what the user chose to print.
 */
#include "render/FitCheck.h"

#include "data/GradeSheetImporter.h"
#include "render/BackComposer.h"
#include "render/CompositionFrame.h"
#include "render/FrontComposer.h"
#include "render/PageContent.h"
#include "render/PageLayout.h"
#include "render/RecordingCanvas.h"
#include "render/TitulComposer.h"
#include "util/ElementNames.h"
#include "util/TextFormat.h"

#include <QLocale>

#include <algorithm>
#include <iterator>

namespace blankomat {

namespace {

using namespace ElementNames;

// Whose data a line's texts are: the school's (shared), the grade sheet's header (subject
// names), or one graduate's.
enum class Source { Shared, Header, Graduate };

// One checked line: caption names it in the message, and field names the grade-sheet column the
// fault is attributed to.
struct CheckedLine
{
    Name name;
    TPart page;
    Name centre;    // the page centre its texts are centred on; empty for a column
    Name markLine;  // a column's marks, which its names must not reach
    const char16_t *caption;
    const char16_t *field;
    Source source;
};

// Only the lines listed here are measured; texts recorded for any other line are skipped.
constexpr CheckedLine CheckedLines[] = {
    {TitulFio1Line, pTitul, csRightCenterTitul, {}, u"Фамилия", u"ФИО", Source::Graduate},
    {TitulFio2Line, pTitul, csRightCenterTitul, {}, u"Имя и отчество", u"ФИО", Source::Graduate},
    {SchoolLine, pTitul, csRightCenterTitul, {}, u"Название организации", u"Название организации", Source::Shared},
    {LocationLine, pTitul, csRightCenterTitul, {}, u"Место нахождения", u"Место нахождения", Source::Shared},
    {PrilFio1Line, pFront, csRightCenterPril, {}, u"Фамилия", u"ФИО", Source::Graduate},
    {PrilFio2Line, pFront, csRightCenterPril, {}, u"Имя и отчество", u"ФИО", Source::Graduate},
    {FrontTopSubjLine, pFront, {}, FrontTopMarkLine, u"Дополнительные сведения", u"Дополнительные сведения",
     Source::Graduate},
    {LeftTopSubjLine, pBack, {}, LeftTopMarkLine, u"Предметы, левый столбец", u"Предмет", Source::Header},
    {RightTopSubjLine, pBack, {}, RightTopMarkLine, u"Предметы, правый столбец", u"Предмет", Source::Header},
};

// A linear search by name; it returns null for an unlisted line, and callers treat that line as
// unchecked.
const CheckedLine *checkedLine(const QString &name)
{
    const auto found = std::find_if(std::begin(CheckedLines), std::end(CheckedLines),
                                    [&name](const CheckedLine &line) { return line.name == name; });
    return found == std::end(CheckedLines) ? nullptr : found;
}

QString pageName(TPart page)
{
    switch (page) {
    case pTitul: return QStringLiteral("Титул");
    case pFront: return QStringLiteral("Лицевая");
    case pBack: return QStringLiteral("Оборот");
    }
    return {};
}

QString millimetres(double mm)
{
    // One decimal with the Russian decimal comma; any positive overrun shows as at least 0,1
    // rather than 0,0.
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(qMax(mm, 0.1), 'f', 1);
}

// A text of the additional information that is (a line of) an additional subject's name
// comes from the header; a project's label comes from its graduate's row.
bool isHeaderText(const QStringList &dopSubjectNames, const QString &text)
{
    // Each name is split at "*", so a text matches any single line of a starred name: "A*B"
    // matches "A" and "B".
    return std::any_of(dopSubjectNames.cbegin(), dopSubjectNames.cend(),
                       [&text](const QString &name) { return name.split(u'*').contains(text); });
}

} // namespace

FitCheck::FitCheck(const GraduateList &graduates, const PageContent &content, const PageFonts &fonts,
                   PageLayout &layout)
    : m_graduates(graduates)
    , m_content(content)
    , m_fonts(fonts)
    , m_layout(layout)
{
    // In printer mode, positions come from MmToPrnX at CheckDpi, and the preview zoom has no
    // effect on fonts or positions.
    m_drawing.OutputMode = TOutputMode::Printer;
    m_drawing.PrinterDpiX = m_drawing.PrinterDpiY = CheckDpi;
}

FitCheck::~FitCheck() = default;

QVector<ClassProblem> FitCheck::run()
{
    m_problems.clear();
    // m_reported is cleared per run but spans all graduates within the run, which is what merges
    // repeated sheet faults.
    m_reported.clear();
    checkSharedTexts();
    for (int i = 0; i < m_graduates.Pupils.size(); ++i)
        checkGraduate(i);
    return m_problems;
}

double FitCheck::overrunMm(const QString &lineName, int leftPx, int widthPx) const
{
    const CheckedLine *line = checkedLine(lineName);
    if (line == nullptr)
        return 0;
    const TLineSpan span = m_layout.lineSpan(line->name);
    // A centred line stands on its page centre, whatever the preview last made of its X.
    const int left = line->centre.isEmpty() ? span.X : m_layout.sliderCentre(line->centre) - span.Length / 2;
    int right = left + span.Length;
    // A column's room ends at its mark line only if that line starts right of the name's start:
    // with names at 20..120 and marks at 100, the room is 20..100.
    if (!line->markLine.isEmpty()) {
        const int markX = m_layout.lineSpan(line->markLine).X;
        if (markX > left)
            right = qMin(right, markX);
    }
    // A centred text too wide for its room runs past both ends: the overrun is the whole excess.
    const int over = qMax(0, m_drawing.MmToPrnX(left) - leftPx)
                     + qMax(0, leftPx + widthPx - m_drawing.MmToPrnX(right));
    // Overruns of up to RoundingPixels count as none, which absorbs rounding from mm to pixels.
    // The rest is converted back: 30 px at 300 dpi is 30 × 25.4 / 300 = 2.54 mm.
    return over <= RoundingPixels ? 0.0 : over * MmDrawing::MmPerInch / CheckDpi;
}

void FitCheck::checkSharedTexts()
{
    PageContent content = m_content;
    // With no pupil, the title page records only the shared texts, and index −1 tells measure to
    // keep only the Shared lines.
    content.pupil = nullptr;
    content.options = PrintOptions();
    RecordingCanvas canvas(CheckDpi);
    CompositionFrame frame(m_drawing, canvas, m_fonts, m_layout);
    TitulComposer(frame, content).DrawTitulPage();
    measure(pTitul, canvas, -1);
}

void FitCheck::checkGraduate(int index)
{
    PageContent content = m_content;
    content.pupil = &m_graduates.Pupils.at(index);
    // The copy takes this graduate and the sheet's subject names, so the front and back pages are
    // composed as they will print.
    content.SubjectNames = m_graduates.SubjectNames;
    content.DopSubjectNames = m_graduates.DopSubjectNames;
    content.options = PrintOptions();
    RecordingCanvas canvas(CheckDpi);
    CompositionFrame frame(m_drawing, canvas, m_fonts, m_layout);

    TitulComposer(frame, content).DrawTitulPage();
    measure(pTitul, canvas, index);
    // Cleared between pages; otherwise the next measure would see the previous page's texts again,
    // under the wrong page.
    canvas.clear();
    FrontComposer(frame, content).DrawFrontPage();
    measure(pFront, canvas, index);
    canvas.clear();
    // Kept as a variable, because its left-over subjects are read after drawing.
    BackComposer back(frame, content);
    back.DrawBackPage();
    measure(pBack, canvas, index);
    checkLeftOver(index, back.subjectsLeftOver());
}

void FitCheck::measure(TPart page, const RecordingCanvas &canvas, int index)
{
    // Header faults point to the row just above the first graduate's row.
    const int headerRow = GradeSheetImporter::firstGraduateRow() - 1;
    for (const RecordingCanvas::Text &text : canvas.texts()) {
        const CheckedLine *line = checkedLine(text.line);
        // Shared lines are measured only in the pass without a graduate, and the other lines only
        // in a graduate's pass, so the school's name is checked once.
        if (line == nullptr || (line->source == Source::Shared) != (index < 0))
            continue;
        const double overrun = overrunMm(text.line, text.left, text.extent.width());
        if (overrun <= 0)
            continue;
        const QString message = TextFormat::format(QStringLiteral("%S, строка «%S»: «%S» не помещается — длиннее на %S мм"),
                                                   {pageName(page), QString::fromUtf16(line->caption), text.text,
                                                    millimetres(overrun)});
        const QString field = QString::fromUtf16(line->field);
        Source source = line->source;
        // The additional information mixes sources: a line of an additional subject's name belongs
        // to the header and is reported once.
        if (text.line == FrontTopSubjLine && isHeaderText(m_graduates.DopSubjectNames, text.text))
            source = Source::Header;
        switch (source) {
        case Source::Shared:
            add(page, -1, 0, field, message);
            break;
        case Source::Header:
            // Every graduate prints the same header text: it is one fault of the sheet.
            if (!m_reported.contains(text.line + u'\n' + text.text)) {
                m_reported.insert(text.line + u'\n' + text.text);
                add(page, -1, headerRow, field, message);
            }
            break;
        case Source::Graduate:
            addForGraduate(page, index, field, message, QString::fromUtf16(line->caption));
            break;
        }
    }
}

void FitCheck::checkLeftOver(int index, const QStringList &leftOver)
{
    if (leftOver.isEmpty())
        return;
    // Graduates with the same subjects run out of room alike: one fault of the sheet.
    const QString key = QStringLiteral("left over\n") + leftOver.join(u'\n');
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    QStringList names;
    for (const QString &name : leftOver)
        names << QString(name).replace(u'*', u' ').simplified();
    // The problem carries the index and row of the first graduate who hits this left-over list.
    add(pBack, index, GradeSheetImporter::firstGraduateRow() + index, QStringLiteral("Предметы"),
        TextFormat::format(QStringLiteral("Оборот: предметы не помещаются в столбцы, не будут напечатаны: %S"),
                           {names.join(QStringLiteral(", "))}));
}

// One faulty cell is one problem: a name too long for more than one line, or a graduate's
// several project labels, are named in the first problem of the cell.
void FitCheck::addForGraduate(TPart page, int index, const QString &field, const QString &message,
                              const QString &lineCaption)
{
    // A match is by graduate and field: a surname too long on both the title page and the front
    // gives one problem, whose text gains "; также Лицевая, строка «Фамилия»".
    for (ClassProblem &problem : m_problems) {
        if (problem.pupilIndex == index && problem.field == field) {
            problem.text += TextFormat::format(QStringLiteral("; также %S, строка «%S»"),
                                               {pageName(page), lineCaption});
            return;
        }
    }
    add(page, index, GradeSheetImporter::firstGraduateRow() + index, field, message);
}

void FitCheck::add(TPart page, int index, int row, const QString &field, const QString &text)
{
    ClassProblem problem;
    problem.pupilIndex = index;
    problem.row = row;
    // Problems with index −1 (shared or header) carry no graduate name; every problem is recorded
    // as an Error.
    if (index >= 0)
        problem.graduate = m_graduates.Pupils.at(index).FIO.simplified();
    problem.field = field;
    problem.text = text;
    problem.severity = ClassProblem::Error;
    problem.page = page;
    m_problems.append(problem);
}

} // namespace blankomat
