#include "render/BlankImitation.h"

#include "render/Canvas.h"
#include "render/MmDrawing.h"
#include "render/PageLayout.h"
#include "render/PainterCanvas.h"
#include "render/PreviewGeometry.h"
#include "util/ElementNames.h"
#include "util/Rounding.h"

#include <QImage>
#include <QPainter>

#include <span>

namespace blankomat {

const QColor BlankImitation::Silver(0xC0, 0xC0, 0xC0);

namespace {

using namespace ElementNames;

// One grey text of a blank. Centred texts stand on the page centre a slider stands for (the
// layout's centre value, never the slider's pixel position); left ones at a fixed X or at a
// line's X plus an offset. Y is fixed or a line's Y plus an offset.
struct ImitationText
{
    const char16_t *text;
    int n;                    // pixels high at 100 %
    bool centred;
    Name xElement;            // slider (centred) or line (left) the X follows; empty = fixed
    int x;                    // fixed X, or the offset from the line's X
    Name yLine;               // line the Y follows; empty = fixed
    double y;                 // fixed Y, or the offset from the line's Y
};

constexpr ImitationText TitulTexts[] = {
    {u"РОССИЙСКАЯ ФЕДЕРАЦИЯ", 11, true, csLeftCenterTitul, 0, {}, 36},
    {u"АТТЕСТАТ", 41, true, csLeftCenterTitul, 0, {}, 70},
    {u"О ...", 16, true, csLeftCenterTitul, 0, {}, 78},
    {u"ОБРАЗОВАНИИ", 16, true, csLeftCenterTitul, 0, {}, 83},
    {u"Дата выдачи", 16, true, csLeftCenterTitul, 0, TitulDateLine, -6},
    {u"Настоящий аттестат свидетельствует о том, что", 15, true, csRightCenterTitul, 0, {}, 20},
    {u"в", 15, false, YearLine, -5, YearLine, 0},
    {u"году окончил(а)", 15, false, YearLine, 10, YearLine, 0},
    {u"и получил(а) ... общее образование", 15, true, csRightCenterTitul, 0, {}, 93},
    {u"Руководитель организации,", 15, true, csRightCenterTitul, 0, {}, 105},
    {u"осуществляющей образовательную деятельность", 15, true, csRightCenterTitul, 0, {}, 109.5},
    {u"М.П.", 15, false, {}, 121, TitulDirectorLine, 0},
};

constexpr ImitationText FrontTexts[] = {
    {u"ПРИЛОЖЕНИЕ", 33, true, csRightCenterPril, 0, {}, 60},
    {u"РОССИЙСКАЯ ФЕДЕРАЦИЯ", 13, true, csRightCenterPril, 0, {}, 13},
    {u"К АТТЕСТАТУ О ...", 13, true, csRightCenterPril, 0, {}, 69},
    {u"ОБРАЗОВАНИИ", 13, true, csRightCenterPril, 0, {}, 73},
    {u"Дата рождения", 15, true, csRightCenterPril, 0, BirthdayLine, -7},
    {u"Дополнительные сведения", 15, true, csLeftCenterPril, 0, {}, 17},
    {u"Дата выдачи", 15, true, csLeftCenterPril, 0, PrilDateLine, -6},
    {u"Руководитель организации,", 15, false, {}, 20, PrilDirectorLine, -4.5},
    {u"осуществляющей образовательную деятельность", 15, false, {}, 20, PrilDirectorLine, 0},
    {u"М.П.", 15, false, {}, 20, {}, 187},
};

constexpr ImitationText BackTexts[] = {
    {u"Наименование учебных предметов", 15, false, {}, 22, {}, 15},
    {u"Итоговая отметка", 15, false, {}, 103, {}, 15},
    {u"Наименование учебных предметов", 15, false, {}, 162, {}, 15},
    {u"Итоговая отметка", 15, false, {}, 243, {}, 15},
};

std::span<const ImitationText> textsOf(TPart page)
{
    switch (page) {
    case pTitul: return TitulTexts;
    case pFront: return FrontTexts;
    case pBack: return BackTexts;
    }
    return {};
}

QString name(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

int BlankImitation::PixelSize(float zoom, int n)
{
    return qMax(1, -Round(static_cast<long double>(zoom) * -n));
}

void BlankImitation::DrawImitation(Canvas &canvas, TPart page, const MmDrawing &drawing, const PageLayout &layout)
{
    MmDrawing preview = drawing;
    preview.OutputMode = TOutputMode::Preview;

    QFont font(QStringLiteral("Times New Roman"));
    canvas.setTextColor(Silver);
    for (const ImitationText &item : textsOf(page)) {
        font.setPixelSize(PixelSize(preview.Zoom, item.n));
        canvas.setFont(font);
        const double y = item.yLine.isEmpty() ? item.y : layout.lineSpan(item.yLine).Y + item.y;
        const QString text = name(item.text);
        if (item.centred) {
            preview.TextOutCenteredMm(canvas, layout.sliderCentre(item.xElement), text, y);
        } else {
            const int x = item.xElement.isEmpty() ? item.x : layout.lineSpan(item.xElement).X + item.x;
            preview.TextOutMm(canvas, x, text, y);
        }
    }
}

void BlankImitation::Draw(QImage &image, TPart page, const MmDrawing &drawing, const PageLayout &layout,
                          bool showBlank)
{
    const QSize size = PreviewGeometry::SheetPixels(PreviewGeometry::PageSizeMm(page), drawing);
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!showBlank)
        return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterCanvas canvas(&painter);
    DrawImitation(canvas, page, drawing, layout);
}

} // namespace blankomat
