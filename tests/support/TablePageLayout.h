#pragma once

#include "render/PageLayout.h"

#include <QHash>
#include <QString>

// A blank layout held in a plain table, for compositions under test: lines and sliders are
// set by name; an unknown line answers X 20, Length 0, Y 20.0 and an unknown slider 0, as a
// layout file without the key would. setLineY is recorded like any other position.
class TablePageLayout : public blankomat::PageLayout
{
public:
    TablePageLayout &line(const QString &name, int x, double y, int length = 0)
    {
        m_lines.insert(name, blankomat::TLineSpan{x, length, y});
        return *this;
    }
    TablePageLayout &slider(const QString &name, int centre)
    {
        m_sliders.insert(name, centre);
        return *this;
    }

    blankomat::TLineSpan lineSpan(const QString &lineName) const override
    {
        return m_lines.value(lineName, blankomat::TLineSpan{20, 0, 20.0});
    }
    int sliderCentre(const QString &sliderName) const override
    {
        return m_sliders.value(sliderName, 0);
    }
    void setLineY(const QString &lineName, double y) override
    {
        blankomat::TLineSpan span = lineSpan(lineName);
        span.Y = y;
        m_lines.insert(lineName, span);
    }

private:
    QHash<QString, blankomat::TLineSpan> m_lines;
    QHash<QString, int> m_sliders;
};
