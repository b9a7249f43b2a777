#pragma once

#include "render/Canvas.h"

namespace blankomat {

// Names the layout line that the texts written during its lifetime are written for (see
// Canvas::setWrittenLine), and names none again when it goes.
class WrittenLine
{
public:
    WrittenLine(Canvas &canvas, const QString &lineName)
        : m_canvas(canvas)
    {
        m_canvas.setWrittenLine(lineName);
    }
    ~WrittenLine() { m_canvas.setWrittenLine(QString()); }

    WrittenLine(const WrittenLine &) = delete;
    WrittenLine &operator=(const WrittenLine &) = delete;

private:
    Canvas &m_canvas;
};

} // namespace blankomat
