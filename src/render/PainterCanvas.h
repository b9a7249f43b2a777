#pragma once

#include "render/Canvas.h"

#include <QPoint>

class QPainter;

namespace blankomat {

// A canvas over a QPainter: serves the preview's QImage and a printer page alike.
// Does not own the painter.
class PainterCanvas : public Canvas
{
public:
    explicit PainterCanvas(QPainter *painter);

    void setFont(const QFont &font) override;
    QFont font() const override;
    void setTextColor(const QColor &color) override;
    QSize textExtent(const QString &text) override;
    void textOut(int left, int top, const QString &text) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void setPenWidth(int pixels) override;
    int logicalDpiX() const override;
    int logicalDpiY() const override;

    QPainter *painter() const { return m_painter; }

private:
    QPainter *m_painter;
    QPoint m_pen;
};

} // namespace blankomat
