/*
 * Builds a panel that is never shown, puts the layout catalogue and the QR element on it, and sets
 * a layout store over both. Each step takes a pointer from the one before, so the members must
 * keep their declaration order. After construction, call loadLast or loadFile, and optionally
 * setRegion. Then read pageLayout, qr and placedScans.
 */
#include "app/OffscreenLayout.h"

#include "data/SharedData.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/BlankScanSection.h"
#include "layout/LayoutStore.h"

#include <QWidget>

namespace blankomat {

// Members start in header order: m_screen first, because the catalogue and the QR element take its
// address. The panel comes before both of them, and both come before the store.
OffscreenLayout::OffscreenLayout()
    : m_panel(std::make_unique<QWidget>())
    , m_catalogue(std::make_unique<LayoutCatalogue>(m_panel.get(), &m_screen))
    , m_qrElement(new TImgQR(m_panel.get(), nullptr, &m_screen))
    , m_store(std::make_unique<LayoutStore>(m_catalogue.get(), m_qrElement, nullptr))
    , m_pageLayout(*m_catalogue)
    , m_qr(m_qrElement)
{
    m_screen.UpdateScreenScale();
}

OffscreenLayout::~OffscreenLayout() = default;

void OffscreenLayout::loadLast(const QString &lastFileName)
{
    m_store->SetLastFileName(lastFileName);
    m_store->InitLayout();
}

void OffscreenLayout::loadFile(const QString &fileName)
{
    // The catalogue's elements are created before the store reads the file.
    m_catalogue->CreateLayoutElements();
    m_store->LoadLayout(fileName, false);
}

void OffscreenLayout::setRegion(const RegionChoice &region)
{
    m_qrElement->SetRegion(region);
}

QMap<TPart, PlacedScan> OffscreenLayout::placedScans(QStringList &failures) const
{
    QMap<TPart, PlacedScan> placed;
    const BlankScanSection &scans = m_store->BlankScans();
    // A scan that loads is placed with its offset. A failed load is reported only when that page's
    // placement is set, so a page with no scan named adds nothing to failures.
    for (TPart page : {pTitul, pFront, pBack}) {
        QString error;
        const BlankScan scan = scans.loadScan(page, &error);
        if (!scan.isNull())
            placed.insert(page, {scan, scans.placement(page).offsetMm});
        else if (scans.placement(page).isSet())
            failures << error;
    }
    return placed;
}

} // namespace blankomat
