#include "app/CatalogueLayout.h"

#include "layout/ImgLine.h"
#include "layout/LayoutCatalogue.h"
#include "util/ElementNames.h"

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

// The centre variables, not the sliders' pixel positions: a slider stands where its page was
// last shown, at that page's zoom, while the variables hold the layout at every moment.
int CatalogueLayout::sliderCentre(const QString &sliderName) const
{
    using namespace ElementNames;
    if (sliderName == csLeftCenterTitul)
        return m_catalogue.LeftCenterTitul;
    if (sliderName == csRightCenterTitul)
        return m_catalogue.RightCenterTitul;
    if (sliderName == csLeftCenterPril)
        return m_catalogue.LeftCenterPril;
    if (sliderName == csRightCenterPril)
        return m_catalogue.RightCenterPril;
    return 0;
}

void CatalogueLayout::setLineY(const QString &lineName, double y)
{
    if (TImgLine *found = line(lineName))
        found->SetY(y);
}

} // namespace blankomat
