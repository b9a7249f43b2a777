#pragma once

#include "app/CatalogueLayout.h"
#include "app/QrElementOutput.h"
#include "data/Part.h"
#include "render/MmDrawing.h"
#include "render/PlacedScan.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace blankomat {

class LayoutCatalogue;
class LayoutStore;
class TImgQR;
struct RegionChoice;

// The blank layout for a run without a window: the layout catalogue's elements and the QR
// element on a sheet panel that is never shown, read by the layout store exactly as the
// window reads them, so that the pages are composed where the window's preview puts them.
class OffscreenLayout
{
public:
    OffscreenLayout();
    ~OffscreenLayout();
    OffscreenLayout(const OffscreenLayout &) = delete;
    OffscreenLayout &operator=(const OffscreenLayout &) = delete;

    // As the window starts: the settings' last layout file when it names a file, the default
    // layout otherwise.
    void loadLast(const QString &lastFileName);
    // A layout file given by the user. Throws LayoutFileError when it is too large to be one.
    void loadFile(const QString &fileName);

    // The region and the date the QR code carries.
    void setRegion(const RegionChoice &region);

    // The scans under the pages that the layout names and that read; the reasons of those
    // that do not are added to failures.
    QMap<TPart, PlacedScan> placedScans(QStringList &failures) const;

    PageLayout &pageLayout() { return m_pageLayout; }
    QrElementOutput &qr() { return m_qr; }

private:
    MmDrawing m_screen;  // the elements' preview scale
    std::unique_ptr<QWidget> m_panel;
    std::unique_ptr<LayoutCatalogue> m_catalogue;
    TImgQR *m_qrElement;  // a child of the panel
    std::unique_ptr<LayoutStore> m_store;
    CatalogueLayout m_pageLayout;
    QrElementOutput m_qr;
};

} // namespace blankomat
