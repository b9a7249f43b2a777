/*
 * Writes the subjects and marks of a certificate's back page in two columns. The left column fills
 * from the first subject, then the right one continues where the left stopped, both starting at
 * the same top line. m_y is the shared writing position, advanced by the font's pitch. A column
 * ends at the bottom line or at a starred name that cannot fit whole, and the room left under it
 * gets a Z filler. Subjects with a mark still remaining after the right column are collected in
 * m_leftOver.
 */
#include "render/BackComposer.h"

#include "data/MarkText.h"
#include "render/Canvas.h"
#include "render/CompositionFrame.h"
#include "render/PageContent.h"
#include "render/PageLayout.h"
#include "render/WrittenLine.h"
#include "util/ElementNames.h"

namespace blankomat {

namespace {

using namespace ElementNames;

bool atOrAbove(double y, double limit)
{
    // The tolerance lets a row that lands on the limit, give or take the rounding of summed
    // pitches, still count as inside.
    return y <= limit + BackComposer::MmTolerance;
}

QString subjectLineName(TColumnHalf half)
{
    return half == TColumnHalf::Left ? LeftTopSubjLine : RightTopSubjLine;
}

QString markLineName(TColumnHalf half)
{
    return half == TColumnHalf::Left ? LeftTopMarkLine : RightTopMarkLine;
}

} // namespace

BackComposer::BackComposer(CompositionFrame &frame, const PageContent &content)
    : m_frame(frame)
    , m_content(content)
{
}

void BackComposer::DrawBackPage()
{
    // The font is set even when there is no pupil, so the canvas always ends in the font of the
    // other texts.
    m_frame.SetCanvasFont(m_frame.fonts().others);
    if (!m_content.pupil)
        return;
    m_pitch = m_frame.fonts().others.dYmm();

    const double top = m_frame.layout().lineSpan(LeftTopSubjLine).Y;
    m_y = top;
    const int next = DrawSubjColumn(0, TColumnHalf::Left);
    // Subjects left over after the right column are not written anywhere.
    m_y = top;
    const int firstLeftOver = DrawSubjColumn(next, TColumnHalf::Right);
    m_leftOver.clear();
    const int count = int(qMin(m_content.SubjectNames.size(), m_content.pupil->Marks.size()));
    // Left-over subjects follow the same rule the columns use: only entries with both a name and a
    // printed mark count.
    for (int i = firstLeftOver; i < count; ++i)
        if (!m_content.SubjectNames.at(i).isEmpty() && !printedMark(i).isEmpty())
            m_leftOver.append(m_content.SubjectNames.at(i));
}

QString BackComposer::printedMark(int index) const
{
    return MarkText(m_content.pupil->Marks.at(index), true, m_content.markWords, m_content.auto12To5);
}

int BackComposer::DrawSubjColumn(int start, TColumnHalf half)
{
    const TPupil &pupil = *m_content.pupil;
    // With SubjCount 0 the column draws nothing, not even the Z filler, and returns start
    // unchanged.
    if (pupil.SubjCount == 0)
        return start;

    const PageLayout &layout = m_frame.layout();
    // Names and marks start 1 mm right of their layout lines' X.
    const int nameX = layout.lineSpan(subjectLineName(half)).X + 1;
    const int markX = layout.lineSpan(markLineName(half)).X + 1;
    const double bottom = layout.lineSpan(LeftBottomSubjLine).Y;
    const MmDrawing &drawing = m_frame.drawing();
    Canvas &canvas = m_frame.GetTargetCanvas();

    // Names and marks may differ in length: the column stops at the shorter list.
    const int count = int(qMin(m_content.SubjectNames.size(), pupil.Marks.size()));
    int i = qMax(start, 0);
    while (atOrAbove(m_y, bottom) && i < count) {
        QString name = m_content.SubjectNames.at(i);
        const QString mark = printedMark(i);
        // A subject with no name or no printed mark is skipped without using a row.
        if (name.isEmpty() || mark.isEmpty()) {
            ++i;
            continue;
        }
        {
            // The WrittenLine exists only while the name is written; the mark is drawn after it
            // has gone.
            const WrittenLine written(canvas, subjectLineName(half));
            // A name that does not fit whole opens the next column.
            if (!DrawStarredLines(m_frame, name, m_pitch, m_y, nameX))
                break;
            // For a starred name, DrawStarredLines has already written every part before the last
            // star and moved m_y on. For example, "A*B" writes "A" at y, then "B" and its mark at
            // y plus one pitch.
            drawing.TextOutMm(canvas, nameX, name, m_y);
        }
        drawing.TextOutMm(canvas, markX, mark, m_y);
        m_y += m_pitch;
        ++i;
    }

    drawZFiller(half, nameX, bottom);
    // The returned index is the first subject not written, where the next column begins.
    return i;
}

void BackComposer::drawZFiller(TColumnHalf half, int nameX, double bottom)
{
    // The filler is drawn only when at least MinZRoomMm remain above the bottom line.
    if (!atOrAbove(m_y + MinZRoomMm, bottom))
        return;
    // ZView 2 writes a "Z" on each remaining row, 20 mm right of the names; any other value draws
    // one big Z from half a pitch above the current row to half a pitch above the bottom.
    if (m_content.ZView == 2) {
        const MmDrawing &drawing = m_frame.drawing();
        while (atOrAbove(m_y, bottom)) {
            drawing.TextOutMm(m_frame.GetTargetCanvas(), nameX + 20, QStringLiteral("Z"), m_y);
            m_y += m_pitch;
        }
        return;
    }
    const PageLayout &layout = m_frame.layout();
    DrawBigZ(m_frame, m_content.ZView, layout.lineSpan(subjectLineName(half)).X,
             layout.lineSpan(markLineName(half)).X + 20, m_y - m_pitch / 2, bottom - m_pitch / 2);
}

bool BackComposer::DrawStarredLines(CompositionFrame &frame, QString &name, double pitch, double &y, int x)
{
    if (!name.contains(u'*'))
        return true;
    const double bottom = frame.layout().lineSpan(LeftBottomSubjLine).Y;
    // The first check covers the name's last line, so a name goes on the page whole or not at all.
    if (!atOrAbove(y + name.count(u'*') * pitch, bottom))
        return false;
    while (true) {
        const qsizetype star = name.indexOf(u'*');
        if (star < 0)
            break;
        frame.drawing().TextOutMm(frame.GetTargetCanvas(), x, name.left(star), y);
        name = name.mid(star + 1);
        y += pitch;
    }
    return true;
}

void BackComposer::DrawBigZ(CompositionFrame &frame, int zView, int xLeft, int xRight, double yTop, double yBottom)
{
    // An area no taller than the minimum height draws nothing.
    if (yBottom - yTop <= MinBigZHeightMm + MmTolerance)
        return;
    Canvas &canvas = frame.GetTargetCanvas();
    const MmDrawing &drawing = frame.drawing();
    canvas.setPenWidth(2);
    drawing.LineMm(canvas, xLeft, yTop, xRight, yTop);
    // A top bar, a diagonal from top right to bottom left and a bottom bar form the Z; ZView 1
    // adds a middle bar across it.
    drawing.LineMm(canvas, xRight, yTop, xLeft, yBottom);
    drawing.LineMm(canvas, xLeft, yBottom, xRight, yBottom);
    if (zView == 1) {
        const double middle = (yTop + yBottom) / 2;
        drawing.LineMm(canvas, xLeft, middle, xRight, middle);
    }
    canvas.setPenWidth(1);
}

} // namespace blankomat
