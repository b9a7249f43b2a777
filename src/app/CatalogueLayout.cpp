#include "app/CatalogueLayout.h"

#include "layout/CenterSlider.h"
#include "layout/ImgLine.h"
#include "layout/LayoutCatalogue.h"

namespace blankomat {

CatalogueLayout::CatalogueLayout(const LayoutCatalogue &catalogue)
    : m_catalogue(catalogue)
{
}

TImgLine *CatalogueLayout::line(const QString &name) const
{
    return qobject_cast<TImgLine *>(m_catalogue.ElementByName(name));
}

TLineSpan CatalogueLayout::lineSpan(const QString &lineName) const
{
    const TImgLine *found = line(lineName);
    return found ? found->GetLineSpan() : TLineSpan{};
}

int CatalogueLayout::sliderCentre(const QString &sliderName) const
{
    const auto *slider = qobject_cast<TCenterSlider *>(m_catalogue.ElementByName(sliderName));
    return slider ? slider->CenterMm() : 0;
}

void CatalogueLayout::setLineY(const QString &lineName, double y)
{
    if (TImgLine *found = line(lineName))
        found->SetY(y);
}

} // namespace blankomat
