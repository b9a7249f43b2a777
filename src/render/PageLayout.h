#pragma once

#include "render/LineSpan.h"

#include <QString>

namespace blankomat {

// Where the compositions find their positions: the named layout lines and page-centre
// sliders of the blank layout, addressed by their names ("TitulFio1Line", "csRightCenterTitul").
// The window's layout catalogue answers; tests use a plain table.
class PageLayout
{
public:
    virtual ~PageLayout() = default;

    // X, Length and Y of a named line (a linked line reports its leader's coordinate).
    virtual TLineSpan lineSpan(const QString &lineName) const = 0;
    // The page centre a named page-centre slider stands for, whole millimetres (the layout's
    // centre value, whatever the slider's position on the preview).
    virtual int sliderCentre(const QString &sliderName) const = 0;
    // Moves a named line to a new Y, in the layout and on the preview (the title page pushes
    // the location line below a long school name).
    virtual void setLineY(const QString &lineName, double y) = 0;
};

} // namespace blankomat
