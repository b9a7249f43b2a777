#pragma once

#include "render/PageLayout.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

// A blank layout held in a plain table, standing in for the window's layout catalogue in
// compositions under test. Lines and sliders are set by name; an unknown line answers X 20,
// Length 0, Y 20.0 and an unknown slider 0, as a layout file without the key would. Every move
// the composition makes (setLineY) is applied and recorded.
class TablePageLayout : public blankomat::PageLayout
{
public:
    TablePageLayout &line(const QString &name, int x, double y, int length = 0)
    {
        lines.insert(name, blankomat::TLineSpan{x, length, y});
        return *this;
    }
    TablePageLayout &slider(const QString &name, int centre)
    {
        sliders.insert(name, centre);
        return *this;
    }
    void setLine(const QString &name, int x, int length, double y) { lines[name] = {x, length, y}; }

    blankomat::TLineSpan lineSpan(const QString &lineName) const override
    {
        return lines.value(lineName, blankomat::TLineSpan{20, 0, 20.0});
    }
    int sliderCentre(const QString &sliderName) const override
    {
        return sliders.value(sliderName, 0);
    }
    void setLineY(const QString &lineName, double y) override
    {
        blankomat::TLineSpan span = lineSpan(lineName);
        span.Y = y;
        lines.insert(lineName, span);
        moves.append({lineName, y});
    }

    QHash<QString, blankomat::TLineSpan> lines;
    QHash<QString, int> sliders;
    QVector<QPair<QString, double>> moves;
};
