#pragma once

#include "data/ClassProblem.h"
#include "data/Pupil.h"
#include "render/MmDrawing.h"

#include <QSet>
#include <QVector>

namespace blankomat {

class PageLayout;
class RecordingCanvas;
struct PageContent;
struct PageFonts;

// Whether what the pages print fits the blank. Every page of every graduate is composed, as the
// printer would get it, on a recording canvas with the real fonts and the current layout; each
// text written for a line of names, school, subjects or additional information is measured
// against that line as the preview shows it: from X to X + Length (a centred line centred on
// its page centre), and for a list's names no further than the mark column's X. A subject list
// longer than both columns of the back is reported with the subjects left over.
//
// Texts of the shared data (the school) are reported once, without a graduate; texts of the
// grade sheet's header (subject names) once, at the header row; the rest once per graduate and
// cell (a name too long for the title and the appendix is one problem naming both). Every
// problem is an error.
class FitCheck
{
public:
    // Positions are whole printer pixels: an overrun of one pixel is rounding, not a fault.
    static constexpr int CheckDpi = 600;
    static constexpr int RoundingPixels = 1;

    // content: the shared data and options of the compositions; its graduate and partial-print
    // options are replaced (everything is checked). All must outlive the check; the layout is
    // composed on as the window's preview would be (a long school name moves LocationLine).
    FitCheck(const GraduateList &graduates, const PageContent &content, const PageFonts &fonts, PageLayout &layout);
    ~FitCheck();

    QVector<ClassProblem> run();

private:
    // How far a text (printer pixels) runs past the line it was written for, millimetres, both
    // ends together; 0 when it fits or is not written for a checked line.
    double overrunMm(const QString &lineName, int leftPx, int widthPx) const;

    void checkSharedTexts();
    void checkGraduate(int index);
    void measure(TPart page, const RecordingCanvas &canvas, int index);
    void checkLeftOver(int index, const QStringList &leftOver);
    void addForGraduate(TPart page, int index, const QString &field, const QString &message,
                        const QString &lineCaption);
    void add(TPart page, int index, int row, const QString &field, const QString &text);

    const GraduateList &m_graduates;
    const PageContent &m_content;
    const PageFonts &m_fonts;
    PageLayout &m_layout;
    MmDrawing m_drawing;
    QVector<ClassProblem> m_problems;
    QSet<QString> m_reported;  // header texts and left-over lists already reported
};

} // namespace blankomat
