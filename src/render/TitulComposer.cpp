#include "render/TitulComposer.h"

#include "render/Canvas.h"
#include "render/CompositionFrame.h"
#include "render/PageContent.h"
#include "render/PageLayout.h"
#include "render/QrOutput.h"
#include "render/WrittenLine.h"
#include "util/ElementNames.h"

namespace blankomat {

namespace {
using namespace ElementNames;

// Accumulated pitches differ from a typed position by rounding noise only; school lines that
// end "exactly" on the location line must leave it where it is.
constexpr double SamePositionMm = 1e-6;
} // namespace

TitulComposer::TitulComposer(CompositionFrame &frame, const PageContent &content, QrOutput *qr)
    : m_frame(frame)
    , m_content(content)
    , m_qr(qr)
{
}

QString TitulComposer::TrimMemoLine(const QString &line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line.at(first).unicode() <= u' ')
        ++first;
    while (last > first && line.at(last - 1).unicode() <= u' ')
        --last;
    return line.mid(first, last - first);
}

void TitulComposer::DrawTitulPage()
{
    DrawTitulCommonData();
    if (m_content.pupil == nullptr) {
        // The code on the preview still belongs to the last graduate shown (of an earlier
        // import, perhaps): with nobody selected it must go.
        if (m_qr && m_frame.drawing().OutputMode == TOutputMode::Preview)
            m_qr->Clear();
        return;
    }
    if (m_content.options.FIO)
        drawFIO();
    drawQR();
}

void TitulComposer::DrawTitulCommonData()
{
    // Also called on its own (after a preview rebuild), when the canvas may still hold the
    // name's font of the last composition.
    m_frame.SetCanvasFont(m_frame.fonts().others);
    m_pitch = m_frame.fonts().others.dYmm();
    if (m_content.Dublicat && m_content.options.Dublicat)
        drawDuplicateMark();
    if (m_content.options.SchoolName)
        drawSchoolAndLocation();
    if (m_content.options.Chief)
        drawChief();
    if (m_content.options.IO)
        drawActingHead();
    if (m_content.options.Dates)
        drawDates();
}

void TitulComposer::DrawCenteredMemoLines(const QStringList &lines, double &y)
{
    const int centre = m_frame.layout().sliderCentre(csRightCenterTitul);
    for (const QString &line : lines) {
        writeCentred(centre, y, TrimMemoLine(line));
        y += m_pitch;
    }
}

void TitulComposer::drawDuplicateMark()
{
    writeLeft(TitulDublicatLine, QStringLiteral("ДУБЛИКАТ"));
}

void TitulComposer::drawSchoolAndLocation()
{
    PageLayout &layout = m_frame.layout();
    double y = layout.lineSpan(SchoolLine).Y;
    {
        const WrittenLine school(m_frame.GetTargetCanvas(), SchoolLine);
        DrawCenteredMemoLines(m_content.schoolLines, y);
    }

    // A long school name pushes the location down instead of overprinting it; the line keeps
    // the new position.
    const double locationY = layout.lineSpan(LocationLine).Y;
    if (y > locationY + SamePositionMm) {
        layout.setLineY(LocationLine, y);
    } else if (y >= locationY - SamePositionMm) {
        y = locationY;
        layout.setLineY(LocationLine, y);
    } else {
        y = locationY;
    }
    const WrittenLine location(m_frame.GetTargetCanvas(), LocationLine);
    DrawCenteredMemoLines(m_content.townLines, y);
}

void TitulComposer::drawChief()
{
    writeLeft(TitulDirectorLine, m_content.director);
}

void TitulComposer::drawActingHead()
{
    if (m_content.addIOSlash) {
        const TLineSpan slash = m_frame.layout().lineSpan(TitulSlashLine);
        m_frame.drawing().TextOutInLineMm(m_frame.GetTargetCanvas(), slash, QStringLiteral("/"));
    }
    if (!m_content.sIOStatus.isEmpty()) {
        double y = m_frame.layout().lineSpan(TitulIOStatusLine).Y;
        DrawCenteredMemoLines(m_content.ioStatusLines, y);
    }
}

void TitulComposer::drawDates()
{
    writeLeft(YearLine, m_content.God);
    const double dateY = m_frame.layout().lineSpan(TitulDateLine).Y;
    writeCentred(m_frame.layout().sliderCentre(csLeftCenterTitul), dateY, m_content.IssueDateText);
}

void TitulComposer::drawFIO()
{
    m_frame.SetCanvasFont(m_frame.fonts().titulFIO);
    const auto [surname, givenNames] = CompositionFrame::SplitFIO(m_content.pupil->FIO);
    const PageLayout &layout = m_frame.layout();
    const int centre = layout.sliderCentre(csRightCenterTitul);
    Canvas &canvas = m_frame.GetTargetCanvas();
    canvas.setWrittenLine(TitulFio1Line);
    writeCentred(centre, layout.lineSpan(TitulFio1Line).Y, surname);
    canvas.setWrittenLine(TitulFio2Line);
    writeCentred(centre, layout.lineSpan(TitulFio2Line).Y, givenNames);
    canvas.setWrittenLine(QString());
}

void TitulComposer::drawQR()
{
    if (m_qr == nullptr)
        return;
    const bool printing = m_frame.drawing().OutputMode == TOutputMode::Printer;
    if (!m_content.options.QR) {
        // On paper an unchecked code is simply not printed; the preview shows it gone.
        if (!printing)
            m_qr->Clear();
        return;
    }
    m_qr->DrawQR(m_content.pupil->FIO, m_content.pupil->AttNumber);
    if (printing)
        m_qr->Print(m_frame.drawing(), m_frame.GetTargetCanvas());
}

void TitulComposer::writeLeft(const QString &lineName, const QString &text)
{
    if (text.isEmpty())
        return;
    const TLineSpan span = m_frame.layout().lineSpan(lineName);
    m_frame.drawing().TextOutMm(m_frame.GetTargetCanvas(), span.X, text, span.Y);
}

void TitulComposer::writeCentred(int centreMm, double y, const QString &text)
{
    if (text.isEmpty())
        return;
    m_frame.drawing().TextOutCenteredMm(m_frame.GetTargetCanvas(), centreMm, text, y);
}

} // namespace blankomat
