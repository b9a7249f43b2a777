/*
 * Reads and writes the [BlankScan] section of a layout file for the title page, the appendix front
 * and its back, each under keys built from a page prefix, and loads a page's scan image. read
 * resolves each file name against the layout's folder and reads both offsets within ±MaxOffsetMm,
 * while write mirrors it and removes all three keys of a page without a scan.
 */
#include "layout/BlankScanSection.h"

#include "layout/LayoutFile.h"
#include "render/PreviewGeometry.h"

#include <QDir>

namespace blankomat {

const QString BlankScanSection::Name = QStringLiteral("BlankScan");

namespace {

// The same order as index() maps to m_pages.
constexpr TPart Pages[] = {pTitul, pFront, pBack};

QString prefix(TPart page)
{
    // Every page other than the front and the back takes the Titul prefix.
    return page == pFront ? QStringLiteral("Front") : page == pBack ? QStringLiteral("Back") : QStringLiteral("Titul");
}

QString fileKey(TPart page) { return prefix(page) + QStringLiteral("File"); }
QString xKey(TPart page) { return prefix(page) + QStringLiteral("X"); }
QString yKey(TPart page) { return prefix(page) + QStringLiteral("Y"); }

double offset(const LayoutFile &file, const QString &key)
{
    // The start value 0 is what an offset that does not read yields.
    double value = 0;
    file.ReadFloatIn(BlankScanSection::Name, key, -BlankScanSection::MaxOffsetMm, BlankScanSection::MaxOffsetMm, value);
    return value;
}

} // namespace

BlankScanSection BlankScanSection::read(const LayoutFile &file, const QString &layoutFolder)
{
    BlankScanSection section;
    for (TPart page : Pages) {
        const QString name = file.document().value(Name, fileKey(page));
        if (name.isEmpty())
            continue;
        BlankScanPlacement &placement = section.placement(page);
        // A relative name is joined to the layout folder and cleaned; an absolute one stays as
        // written.
        placement.fileName = QDir::cleanPath(QDir(layoutFolder).absoluteFilePath(name));
        placement.offsetMm = QPointF(offset(file, xKey(page)), offset(file, yKey(page)));
    }
    return section;
}

void BlankScanSection::write(LayoutFile &file) const
{
    IniDocument &document = file.document();
    for (TPart page : Pages) {
        const BlankScanPlacement &scan = placement(page);
        if (!scan.isSet()) {
            // Removal keeps a scan cleared since the read from coming back on the next read.
            for (const QString &key : {fileKey(page), xKey(page), yKey(page)})
                document.removeKey(Name, key);
            continue;
        }
        // The path is written as resolved on read, so it is absolute from then on.
        document.setValue(Name, fileKey(page), scan.fileName);
        file.WriteFloat(Name, xKey(page), scan.offsetMm.x());
        file.WriteFloat(Name, yKey(page), scan.offsetMm.y());
    }
}

bool BlankScanSection::isEmpty() const
{
    for (const BlankScanPlacement &page : m_pages) {
        if (page.isSet())
            return false;
    }
    return true;
}

BlankScan BlankScanSection::loadScan(TPart page, QString *error) const
{
    const BlankScanPlacement &where = placement(page);
    // No scan gives a default BlankScan and leaves error untouched.
    if (!where.isSet())
        return {};
    return BlankScan::load(where.fileName, QSizeF(PreviewGeometry::PageSizeMm(page)), error);
}

} // namespace blankomat
