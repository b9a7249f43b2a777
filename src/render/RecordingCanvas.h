#pragma once

#include "render/Canvas.h"

#include <QPoint>
#include <QVector>
#include <functional>

namespace blankomat {

// A canvas that draws nothing and records every text and line in device pixels, for tests
// of exact pixel arithmetic and of what a composition writes where.
class RecordingCanvas : public Canvas
{
public:
    struct Text
    {
        int left = 0;
        int top = 0;
        QString text;
        QFont font;
        QSize extent;
        QString line;  // the layout line the text was written for, empty when none was named
    };
    struct Line
    {
        QPoint from;
        QPoint to;
        int width = 1;  // pen width, device pixels
    };
    using ExtentFunction = std::function<QSize(const QFont &, const QString &)>;

    // With no extent function, texts are measured with the real font at the given resolution.
    explicit RecordingCanvas(int dpi = 96, ExtentFunction extent = {});

    void setFont(const QFont &font) override;
    QFont font() const override;
    void setTextColor(const QColor &) override {}
    QSize textExtent(const QString &text) override;
    void textOut(int left, int top, const QString &text) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void setPenWidth(int pixels) override { m_penWidth = pixels; }
    int logicalDpiX() const override { return m_dpi; }
    int logicalDpiY() const override { return m_dpi; }
    void setWrittenLine(const QString &lineName) override { m_line = lineName; }

    const QVector<Text> &texts() const { return m_texts; }
    const QVector<Line> &lines() const { return m_lines; }
    // The first recorded text equal to the given one, or null.
    const Text *findText(const QString &text) const;
    void clear();

private:
    int m_dpi;
    ExtentFunction m_extent;
    QFont m_font;
    QString m_line;
    QPoint m_pen;
    int m_penWidth = 1;
    QVector<Text> m_texts;
    QVector<Line> m_lines;
};

} // namespace blankomat
