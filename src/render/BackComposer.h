#pragma once

#include <QString>
#include <QStringList>

namespace blankomat {

class CompositionFrame;
struct PageContent;

// Which half of the appendix spread a subject column fills.
enum class TColumnHalf { Left, Right };

// The appendix back ("Оборот"): the subjects and the graduate's final marks in two columns,
// the empty rest of each column struck out with a Z. Also home of the two list fillers that
// the appendix front shares: names broken at "*" and the big Z.
//
// All positions are sheet millimetres; a composer draws only through the frame's drawing
// layer and keeps nothing between compositions (one instance per composition).
class BackComposer
{
public:
    // Floating sums of the pitch must still land "on" a line that a layout places exactly
    // n pitches lower; comparisons of millimetre positions allow this much.
    static constexpr double MmTolerance = 1e-6;
    // Less room than this between the next free line and the bottom line: no Z at all.
    static constexpr double MinZRoomMm = 3.0;
    // A big Z this high or lower is not drawn.
    static constexpr double MinBigZHeightMm = 2.0;

    // The frame and the content must outlive the composer.
    BackComposer(CompositionFrame &frame, const PageContent &content);

    void DrawBackPage();

    // Writes subjects from index start into one column from the running y and strikes out
    // what is left of the column; returns the index of the first subject not written.
    int DrawSubjColumn(int start, TColumnHalf half);

    // The subjects that DrawBackPage had no room for, by name as the sheet gives them, in
    // order; empty when every subject with a name and a mark was written.
    const QStringList &subjectsLeftOver() const { return m_leftOver; }

    // The running y of the page, millimetres (the line the next subject would take).
    double runningY() const { return m_y; }
    void setRunningY(double y) { m_y = y; }
    void setPitch(double pitch) { m_pitch = pitch; }

    // Writes the parts of name before each "*" on lines of their own from y down, at x, and
    // leaves the last part in name. A name is written whole or not at all: false (nothing
    // drawn, name and y unchanged) when its last line would pass the Y of LeftBottomSubjLine,
    // which is the limit on both appendix pages.
    static bool DrawStarredLines(CompositionFrame &frame, QString &name, double pitch, double &y, int x);

    // The big Z over xLeft..xRight, yTop..yBottom (mm) in 2-pixel lines; zView 1 adds the
    // middle bar. Nothing when the height is MinBigZHeightMm or less.
    static void DrawBigZ(CompositionFrame &frame, int zView, int xLeft, int xRight, double yTop, double yBottom);

private:
    void drawZFiller(TColumnHalf half, int nameX, double bottom);
    // The mark text the column writes for subject index; empty when the subject is not written.
    QString printedMark(int index) const;

    CompositionFrame &m_frame;
    const PageContent &m_content;
    double m_y = 0;
    double m_pitch = 0;
    QStringList m_leftOver;
};

} // namespace blankomat
