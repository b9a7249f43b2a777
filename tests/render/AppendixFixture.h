#pragma once

// A small appendix page on the recording canvas: printer mode at 254 dpi without margins,
// so that 1 mm is exactly 10 pixels, and every text measures 5 px per character by 20 px.
// Positions read back from the recording are sheet millimetres again.

#include "TablePageLayout.h"

#include "render/CompositionFrame.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"
#include "render/PageContent.h"
#include "render/RecordingCanvas.h"

#include <QStringList>
#include <QtMath>

struct AppendixFixture
{
    static constexpr double Pitch = 11 * 0.409;  // 11 pt: 4.499 mm
    static constexpr double PxPerMm = 10.0;

    AppendixFixture()
        : canvas(254, [](const QFont &, const QString &text) { return QSize(int(text.size()) * 5, 20); })
        , frame(drawing, canvas, fonts, layout)
    {
        drawing.OutputMode = blankomat::TOutputMode::Printer;
        drawing.PrinterDpiX = drawing.PrinterDpiY = 254;
        content.pupil = &pupil;
    }

    // A text's left edge and bottom edge in millimetres.
    static double leftMm(const blankomat::RecordingCanvas::Text &t) { return t.left / PxPerMm; }
    static double bottomMm(const blankomat::RecordingCanvas::Text &t) { return (t.top + t.extent.height()) / PxPerMm; }

    // "x:line:text" for every text: x in whole mm, line = lines of Pitch below top.
    // Texts that stand off the line grid get "?" as their line.
    QStringList textRows(double top, double pitch = Pitch) const
    {
        QStringList rows;
        for (const auto &t : canvas.texts()) {
            const double lines = (bottomMm(t) - top) / pitch;
            const int line = qRound(lines);
            const bool onGrid = qAbs(bottomMm(t) - (top + line * pitch)) < 0.06;
            rows << QStringLiteral("%1:%2:%3")
                        .arg(qRound(leftMm(t)))
                        .arg(onGrid ? QString::number(line) : QStringLiteral("?"))
                        .arg(t.text);
        }
        return rows;
    }

    // One big Z read back from the recorded lines.
    struct ZShape
    {
        double xLeft = 0, xRight = 0, yTop = 0, yBottom = 0;
        int bars = 0;          // horizontal bars: 2, or 3 with the middle bar
        bool wellFormed = false;
    };

    // Groups the recorded lines into Zs: top bar, diagonal, bottom bar, optional middle bar,
    // each 2 px wide.
    QVector<ZShape> bigZs() const
    {
        QVector<ZShape> shapes;
        const auto &lines = canvas.lines();
        qsizetype i = 0;
        while (i < lines.size()) {
            ZShape z;
            if (i + 2 >= lines.size()) {
                shapes.append(z);
                break;
            }
            const auto &top = lines[i], &diagonal = lines[i + 1], &bottom = lines[i + 2];
            z.xLeft = top.from.x() / PxPerMm;
            z.xRight = top.to.x() / PxPerMm;
            z.yTop = top.from.y() / PxPerMm;
            z.yBottom = bottom.from.y() / PxPerMm;
            z.bars = 2;
            z.wellFormed = top.from.y() == top.to.y() && diagonal.from == top.to
                && diagonal.to == bottom.from && bottom.from.x() == top.from.x()
                && bottom.to == QPoint(top.to.x(), bottom.from.y())
                && top.width == 2 && diagonal.width == 2 && bottom.width == 2;
            i += 3;
            if (i < lines.size()) {
                const auto &middle = lines[i];
                const int midY = (top.from.y() + bottom.from.y()) / 2;
                if (middle.from.y() == middle.to.y() && qAbs(middle.from.y() - midY) <= 1
                    && middle.from.x() == top.from.x() && middle.to.x() == top.to.x()) {
                    z.bars = 3;
                    z.wellFormed = z.wellFormed && middle.width == 2;
                    ++i;
                }
            }
            shapes.append(z);
        }
        return shapes;
    }

    blankomat::MmDrawing drawing;
    blankomat::RecordingCanvas canvas;
    blankomat::PageFonts fonts;
    TablePageLayout layout;
    blankomat::CompositionFrame frame;
    blankomat::TPupil pupil;
    blankomat::PageContent content;
};
