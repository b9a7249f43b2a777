#pragma once

#include "render/PageLayout.h"

namespace blankomat {

class LayoutCatalogue;
class TImgLine;

// The compositions' view of the window's layout catalogue: line positions are read from the
// real elements, page centres from the catalogue's four centre variables, and a pushed line (the location line below a long school name) moves the element
// itself, so the preview shows it where the page was composed.
class CatalogueLayout : public PageLayout
{
public:
    // The catalogue must outlive the adapter.
    explicit CatalogueLayout(const LayoutCatalogue &catalogue);

    // A name the catalogue does not know (or elements not yet created) gives a zero span.
    TLineSpan lineSpan(const QString &lineName) const override;
    // The centre variable the slider stands for, whole mm; 0 for an unknown name.
    int sliderCentre(const QString &sliderName) const override;
    void setLineY(const QString &lineName, double y) override;

private:
    TImgLine *line(const QString &name) const;

    const LayoutCatalogue &m_catalogue;
};

} // namespace blankomat
