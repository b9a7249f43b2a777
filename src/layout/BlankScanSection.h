#pragma once

#include "data/Part.h"
#include "render/BlankScan.h"

#include <QPointF>
#include <QString>

#include <array>

namespace blankomat {

class LayoutFile;

// Where the scan of an empty blank lies under one page kind: its file and its offset from
// the sheet's corner, mm. An empty file name means no scan.
struct BlankScanPlacement
{
    QString fileName;
    QPointF offsetMm;

    bool isSet() const { return !fileName.isEmpty(); }
    bool operator==(const BlankScanPlacement &) const = default;
};

// The scans under the title page, the appendix front and its back, kept in the layout file's
// section [BlankScan]: TitulFile, TitulX, TitulY, FrontFile, ... (offsets in the layout file's
// number format). Readers of the layout's positions never look at this section, and a save
// writes the positions around it.
class BlankScanSection
{
public:
    static const QString Name;  // "BlankScan"
    // An offset further than this from the sheet's corner does not read (mm).
    static constexpr double MaxOffsetMm = 50;

    // The section of a read file. A relative file name counts from layoutFolder; an
    // unreadable offset reads as 0.
    static BlankScanSection read(const LayoutFile &file, const QString &layoutFolder);
    // Writes every page's keys; a page without a scan has none.
    void write(LayoutFile &file) const;

    // The page's scan read from its file, sized against the page's sheet; null when the page
    // has none or its file does not read (error then says why).
    BlankScan loadScan(TPart page, QString *error = nullptr) const;

    const BlankScanPlacement &placement(TPart page) const { return m_pages[index(page)]; }
    BlankScanPlacement &placement(TPart page) { return m_pages[index(page)]; }
    bool isEmpty() const;
    bool operator==(const BlankScanSection &) const = default;

private:
    static int index(TPart page) { return page == pFront ? 1 : page == pBack ? 2 : 0; }

    std::array<BlankScanPlacement, 3> m_pages;
};

} // namespace blankomat
