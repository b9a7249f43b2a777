#pragma once

#include <QString>
#include <QStringList>

namespace blankomat {

class CompositionFrame;
class QrOutput;
struct PageContent;

// The certificate's title page: the shared items (duplicate mark, school and location,
// head, acting head, year and issue date), then the graduate's name and QR code, each at its
// named layout element and gated by its partial-print option.
//
// The same composition serves the preview and the printer: everything goes through the
// frame's canvas and the drawing layer's millimetre operations. The frame, the content and
// the QR element must outlive the composer; the QR element may be null (nothing QR-related
// happens then).
class TitulComposer
{
public:
    TitulComposer(CompositionFrame &frame, const PageContent &content, QrOutput *qr = nullptr);

    // The whole page on the frame's target canvas.
    void DrawTitulPage();
    // The items that do not depend on the graduate, in the font of the other texts. Its only
    // lasting effect is the push of LocationLine below a long school name.
    void DrawTitulCommonData();
    // Every line, trimmed, centred on the right page's centre: the first on y, each next a
    // pitch lower; an empty line draws nothing but takes its pitch. y is left on the line
    // after the last one (mm).
    void DrawCenteredMemoLines(const QStringList &lines, double &y);

    // A memo line without leading and trailing blanks and control characters.
    static QString TrimMemoLine(const QString &line);

private:
    void drawDuplicateMark();
    void drawSchoolAndLocation();
    void drawChief();
    void drawActingHead();
    void drawDates();
    void drawFIO();
    void drawQR();

    void writeLeft(const QString &lineName, const QString &text);
    void writeCentred(int centreMm, double y, const QString &text);

    CompositionFrame &m_frame;
    const PageContent &m_content;
    QrOutput *m_qr;
    double m_pitch = 0;  // mm, the other texts' line pitch, taken once per composition
};

} // namespace blankomat
