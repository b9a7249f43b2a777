/*
 * Composes the appendix front onto the frame's target canvas from one PageContent. DrawFrontPage
 * clears the warnings and draws the items common to every graduate; only when a graduate is
 * selected does it go on to the name, birth date, certificate number and additional information.
 * The additional-information list runs on a shared y (m_y) that starts at the top subject line and
 * advances one dopData pitch per item. Both list routines continue that y, in the order
 * DopDataFirst picks. The space left down to a limit above the issue date is then struck out with
 * a Z. Fonts are switched on the canvas per group, and the ordinary font is restored after the
 * name.
 */
#include "render/FrontComposer.h"

#include "data/MarkText.h"
#include "data/MonthNames.h"
#include "render/BackComposer.h"
#include "render/CompositionFrame.h"
#include "render/PageContent.h"
#include "render/PageLayout.h"
#include "render/WrittenLine.h"
#include "util/ElementNames.h"
#include "util/TextFormat.h"

namespace blankomat {

namespace {

using namespace ElementNames;

// The Z filler of the additional information ends this far above the issue date.
constexpr double ZLimitAboveIssueDateMm = 12.0;

// Blanks and control characters at either end of a memo line do not print.
QString trimmedMemoLine(const QString &line)
{
    // Walks inward from both ends past characters with codes up to the space. An all-blank line
    // ends with first past last and yields an empty string: "  \t" gives first=3, last=2 and
    // mid(3, 0).
    qsizetype first = 0;
    qsizetype last = line.size() - 1;
    while (first <= last && line.at(first).unicode() <= u' ')
        ++first;
    while (last >= first && line.at(last).unicode() <= u' ')
        --last;
    return line.mid(first, last - first + 1);
}

} // namespace

FrontComposer::FrontComposer(CompositionFrame &frame, const PageContent &content)
    : m_frame(frame)
    , m_content(content)
{
}

QString FrontComposer::BirthdayText(const QDate &birthday)
{
    // The grade sheet's "no valid date" is the zero date value; its text is drawn all the same
    // so that the preview shows the fault next to the warning.
    const QDate date = birthday.isValid() ? birthday : QDate(1899, 12, 30);
    // Formatted like the issue date, with the default month names.
    return IssueDateText(date, defaultMonthNames());
}

QString FrontComposer::birthdayWarningText()
{
    return QStringLiteral("Внимание!\rДанному выпускнику не назначена корректная дата рождения!\r"
                          "Проверьте оценочную ведомость.");
}

QString FrontComposer::projectLabel(const QString &topic)
{
    const QString words = QStringLiteral("Индивидуальный проект");
    if (topic.isEmpty())
        return words;
    // With a topic, the words and the topic are joined by the pattern; topic "Robots" gives the
    // words followed by «Robots».
    return TextFormat::format(QStringLiteral("%S «%S»"), {words, topic});
}

void FrontComposer::DrawFrontPage()
{
    // Cleared first, so warnings of an earlier composition with this instance are not shown again.
    m_warnings.clear();
    m_frame.SetCanvasFont(m_frame.fonts().others);
    drawCommonItems();
    // Without a selected graduate, only the common items are drawn.
    if (!m_content.pupil)
        return;
    drawNameAndBirthday();

    const PageLayout &layout = m_frame.layout();
    const PrintOptions &options = m_content.options;
    if (options.AttNumber) {
        // The certificate number is centred on the right half's centre slider, like the name
        // lines, at the number line's height.
        m_frame.drawing().TextOutCenteredMm(m_frame.GetTargetCanvas(), layout.sliderCentre(csRightCenterPril),
                                            m_content.pupil->AttNumber, layout.lineSpan(NumLine).Y);
    }
    if (options.MoreInfo)
        drawMoreInfo();
}

void FrontComposer::drawCommonItems()
{
    const PageLayout &layout = m_frame.layout();
    const PrintOptions &options = m_content.options;
    const MmDrawing &drawing = m_frame.drawing();
    Canvas &canvas = m_frame.GetTargetCanvas();

    // Printed only when the content marks a duplicate and the partial-print option allows it.
    if (m_content.Dublicat && options.Dublicat) {
        const TLineSpan line = layout.lineSpan(FrontDublicatLine);
        drawing.TextOutMm(canvas, line.X, QStringLiteral("ДУБЛИКАТ"), line.Y);
    }
    if (options.Dates) {
        drawing.TextOutCenteredMm(canvas, layout.sliderCentre(csLeftCenterPril),
                                  m_content.IssueDateText, layout.lineSpan(PrilDateLine).Y);
    }
    if (options.Chief) {
        const TLineSpan line = layout.lineSpan(PrilDirectorLine);
        drawing.TextOutMm(canvas, line.X, m_content.director, line.Y);
    }
    if (options.IO) {
        if (m_content.addIOSlash)
            drawing.TextOutInLineMm(canvas, layout.lineSpan(PrilSlashLine), QStringLiteral("/"));
        // The emptiness test is on the committed status, while the lines drawn are the memo's. A
        // memo line that trims to empty is skipped but still advances y one pitch of the ordinary
        // font, so blank lines keep their spacing.
        if (!m_content.sIOStatus.isEmpty()) {
            // Left-aligned here, unlike the centred status lines of the title page.
            const TLineSpan line = layout.lineSpan(PrilIOStatusLine);
            const double pitch = m_frame.fonts().others.dYmm();
            double y = line.Y;
            for (const QString &text : m_content.ioStatusLines) {
                const QString trimmed = trimmedMemoLine(text);
                if (!trimmed.isEmpty())
                    drawing.TextOutMm(canvas, line.X, trimmed, y);
                y += pitch;
            }
        }
    }
}

void FrontComposer::drawNameAndBirthday()
{
    if (!m_content.options.FIO)
        return;
    const PageLayout &layout = m_frame.layout();
    const MmDrawing &drawing = m_frame.drawing();
    Canvas &canvas = m_frame.GetTargetCanvas();
    const int centre = layout.sliderCentre(csRightCenterPril);
    const TPupil &pupil = *m_content.pupil;

    // The appendix-name font is used for the two name lines only. setWrittenLine marks which
    // layout line the following text is written for, and the empty name afterwards ends that
    // before the birth date.
    m_frame.SetCanvasFont(m_frame.fonts().prilFIO);
    const auto [surname, givenNames] = CompositionFrame::SplitFIO(pupil.FIO);
    canvas.setWrittenLine(PrilFio1Line);
    drawing.TextOutCenteredMm(canvas, centre, surname, layout.lineSpan(PrilFio1Line).Y);
    canvas.setWrittenLine(PrilFio2Line);
    drawing.TextOutCenteredMm(canvas, centre, givenNames, layout.lineSpan(PrilFio2Line).Y);
    canvas.setWrittenLine(QString());
    m_frame.SetCanvasFont(m_frame.fonts().others);

    drawing.TextOutCenteredMm(canvas, centre, BirthdayText(pupil.Birthday), layout.lineSpan(BirthdayLine).Y);
    // The date was drawn even when invalid; the warning is only collected here, for the window to
    // show after drawing.
    if (!pupil.Birthday.isValid())
        m_warnings.append(birthdayWarningText());
}

void FrontComposer::drawMoreInfo()
{
    const PageLayout &layout = m_frame.layout();
    m_frame.SetCanvasFont(m_frame.fonts().dopData);
    // Pitch and start y are set here because the two list routines only continue them.
    m_pitch = m_frame.fonts().dopData.dYmm();
    const TLineSpan subjLine = layout.lineSpan(FrontTopSubjLine);
    m_y = subjLine.Y;

    // The value 1 puts the additional subjects before the projects; any other value puts the
    // projects first.
    if (m_content.DopDataFirst == 1) {
        DrawDopSubjects();
        DrawIndProjects();
    } else {
        DrawIndProjects();
        DrawDopSubjects();
    }

    // The list itself has no bottom limit; only the Z filler stops above the issue date.
    const double limit = layout.lineSpan(PrilDateLine).Y - ZLimitAboveIssueDateMm;
    // A list that has already run more than the tolerance past the limit gets no Z at all.
    if (m_y > limit + BackComposer::MmTolerance)
        return;
    // Mode 2 writes one Z per remaining row at the list pitch. For example, limit 200, y 191 and
    // pitch 4 put a Z at 191, 195 and 199; then 203 passes the limit by more than a small
    // tolerance.
    if (m_content.ZView == 2) {
        const MmDrawing &drawing = m_frame.drawing();
        while (m_y <= limit + BackComposer::MmTolerance) {
            drawing.TextOutMm(m_frame.GetTargetCanvas(), subjLine.X + 20, QStringLiteral("Z"), m_y);
            m_y += m_pitch;
        }
        return;
    }
    // Other modes leave a single big Z to BackComposer, starting half a pitch above the next free
    // row and ending at the limit.
    BackComposer::DrawBigZ(m_frame, m_content.ZView, subjLine.X,
                           layout.lineSpan(FrontTopMarkLine).X + 25, m_y - m_pitch / 2, limit);
}

void FrontComposer::DrawIndProjects()
{
    if (!m_content.pupil)
        return;
    for (const TIndProject &project : m_content.pupil->IndProjects) {
        // A project whose mark text comes out empty is left off the list and takes no row.
        const QString mark = MarkText(project.Mark, false, m_content.markWords, m_content.auto12To5);
        if (mark.isEmpty())
            continue;
        drawListItem(projectLabel(project.Topic), mark);
    }
}

void FrontComposer::DrawDopSubjects()
{
    if (!m_content.pupil)
        return;
    const QStringList &marks = m_content.pupil->DopMarks;
    // Marks beyond the list of names have no name to print under and are skipped.
    const qsizetype count = qMin(marks.size(), m_content.DopSubjectNames.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString &name = m_content.DopSubjectNames.at(i);
        const QString mark = MarkText(marks.at(i), false, m_content.markWords, m_content.auto12To5);
        // An item with an empty name or an empty mark text is skipped and takes no row.
        if (name.isEmpty() || mark.isEmpty())
            continue;
        drawListItem(name, mark);
    }
}

void FrontComposer::drawListItem(QString name, const QString &mark)
{
    const PageLayout &layout = m_frame.layout();
    const MmDrawing &drawing = m_frame.drawing();
    Canvas &canvas = m_frame.GetTargetCanvas();
    // Name and mark both start one millimetre right of their layout lines' X.
    const int nameX = layout.lineSpan(FrontTopSubjLine).X + 1;
    const int markX = layout.lineSpan(FrontTopMarkLine).X + 1;

    // A name that does not fit above the bottom line is left whole, asterisks included, and
    // written on one line: the front has no column to move it to.
    {
        // The name is drawn inside the WrittenLine scope and the mark outside it, so only the name
        // is tied to the subject line.
        const WrittenLine written(canvas, FrontTopSubjLine);
        BackComposer::DrawStarredLines(m_frame, name, m_pitch, m_y, nameX);
        drawing.TextOutMm(canvas, nameX, name, m_y);
    }
    drawing.TextOutMm(canvas, markX, mark, m_y);
    // The running y advances one pitch per item, for the next item or for the Z filler.
    m_y += m_pitch;
}

} // namespace blankomat
