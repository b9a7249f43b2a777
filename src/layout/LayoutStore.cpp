/*
 * Carries a layout between a layout file and the catalogue's elements. LoadLayout reads the file,
 * places every page's lines through ApplyPositions, takes the slider centres and the QR position,
 * and records which keys were present but did not read. SaveLayout starts from the file's current
 * text, so keys it does not know survive, then overwrites the positions and saves atomically.
 * InitLayout creates the catalogue's elements first, since ApplyPositions walks the lines of each
 * page and finds none before creation.
 */
#include "layout/LayoutStore.h"

#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutUndo.h"
#include "layout/XLnkImgLine.h"
#include "layout/YLnkImgLine.h"
#include "render/PreviewGeometry.h"
#include "util/AppPaths.h"
#include "util/ElementNames.h"
#include "util/ReadLimits.h"

#include <QFileInfo>

namespace blankomat {

namespace {

const QString OnlyY = QStringLiteral("OnlyY");
const QString OnlyX = QStringLiteral("OnlyX");
const QString KeyX = QStringLiteral("X");
const QString KeyY = QStringLiteral("Y");
const QString Sliders = QStringLiteral("Sliders");
const QString ImgQRSection = QStringLiteral("ImgQR");

// Which coordinate of a line the file stores.
enum class Stored { OnlyY, OnlyX, Both };

// Centred and X-linked lines get their X from a slider or a leader, so the file keeps only their
// Y. Y-linked lines keep only their X, and every other line keeps both.
Stored storedCoordinates(const TImgLine *line)
{
    if (qobject_cast<const TCenteredImgLine *>(line) || qobject_cast<const TXLnkImgLine *>(line))
        return Stored::OnlyY;
    if (qobject_cast<const TYLnkImgLine *>(line))
        return Stored::OnlyX;
    return Stored::Both;
}

// Titul, front and back in that order, used both for reading and for writing the positions.
constexpr TPart PageOrder[] = {pTitul, pFront, pBack};

// Reads the values of one page, each within the page's sheet and its margin, and notes the
// keys that were there but did not read.
class PageValues
{
public:
    // Every bound is taken from this page's sheet size in millimetres. The unread list is shared
    // with the caller, which collects the notes of all pages in one place.
    PageValues(const LayoutFile &file, TPart page, QStringList &unread)
        : m_file(file)
        , m_size(PreviewGeometry::PageSizeMm(page))
        , m_unread(unread)
    {
    }

    int x(const QString &section, const QString &key, int fallback) const
    {
        return integer(section, key, fallback, m_size.width());
    }
    double y(const QString &section, const QString &key, double fallback) const
    {
        double value = fallback;
        // The value must lie within the sheet height widened by the margin on both sides. A
        // missing value and an out-of-range value (for example 1e9) both leave the fallback, but
        // only the second is noted.
        note(m_file.ReadFloatIn(section, key, -Margin, m_size.height() + Margin, value), section, key);
        return value;
    }

private:
    static constexpr int Margin = ReadLimits::kLayoutMarginMm;

    int integer(const QString &section, const QString &key, int fallback, int extent) const
    {
        int value = fallback;
        note(m_file.ReadIntegerIn(section, key, -Margin, extent + Margin, value), section, key);
        return value;
    }
    void note(LayoutFile::ValueRead read, const QString &section, const QString &key) const
    {
        // A missing key is not noted and silently takes its fallback; an unreadable one is listed
        // as "[section] key", for example "[OnlyY] name".
        if (read == LayoutFile::ValueRead::Unreadable)
            m_unread << QStringLiteral("[%1] %2").arg(section, key);
    }

    const LayoutFile &m_file;
    QSize m_size;
    QStringList &m_unread;
};

} // namespace

QString LayoutStore::FileDialogFilter()
{
    return QStringLiteral("Файлы макета бланка (*.blm);;Все файлы (*)");
}

QString LayoutStore::DefaultLayoutPath()
{
    return AppPaths::ExeDir() + QStringLiteral("default.blm");
}

LayoutStore::LayoutStore(LayoutCatalogue *catalogue, TImgQR *qr, LayoutUndo *undo, QObject *parent)
    : QObject(parent)
    , FCatalogue(catalogue)
    , FQR(qr)
    , FUndo(undo)
{
}

void LayoutStore::InitLayout()
{
    FCatalogue->CreateLayoutElements();
    // The last file is used only while it exists as a regular file. A missing or unreadable file
    // does not throw; it reads as empty and every element takes its fallback.
    if (!FLastFileName.isEmpty() && QFileInfo(FLastFileName).isFile()) {
        try {
            LoadLayout(FLastFileName, false);
            return;
        } catch (const LayoutFileError &) {
            // A last file that has become too large to be a layout: the default layout starts.
        }
    }
    // The default load is not wrapped in a try, so a default file that is too large throws to the
    // caller.
    LoadLayout(DefaultLayoutPath(), true);
}

QStringList LayoutStore::ApplyPositions(const LayoutFile &file)
{
    QStringList unread;
    for (TPart page : PageOrder) {
        const PageValues values(file, page, unread);
        const QList<TImgLine *> &lines = FCatalogue->PageLines(page);
        for (TImgLine *line : lines) {
            const QString name = line->objectName();
            switch (storedCoordinates(line)) {
            case Stored::OnlyY:
                line->SetY(values.y(OnlyY, name, LayoutCatalogue::FallbackY));
                break;
            case Stored::OnlyX:
                line->SetX(values.x(OnlyX, name, LayoutCatalogue::FallbackX));
                break;
            case Stored::Both:
                line->SetX(values.x(name, KeyX, LayoutCatalogue::FallbackX));
                line->SetY(values.y(name, KeyY, LayoutCatalogue::FallbackY));
                // Runs right after this line is placed, so the lines that follow it get the
                // coordinate the file does not store for them: X-linked lines its X, Y-linked
                // lines its Y.
                FCatalogue->PropagateLinks(line, lines);
                break;
            }
        }
    }
    // The titul sliders and the QR element are bounded by the titul sheet. The appendix sliders
    // are bounded by the front sheet, since only the titul and the front have sliders.
    const PageValues titul(file, pTitul, unread);
    const PageValues appendix(file, pFront, unread);
    FCatalogue->LeftCenterTitul = titul.x(Sliders, ElementNames::LeftCenterTitul,
                                          LayoutCatalogue::FallbackLeftCenterTitul);
    FCatalogue->RightCenterTitul = titul.x(Sliders, ElementNames::RightCenterTitul,
                                           LayoutCatalogue::FallbackRightCenterTitul);
    FCatalogue->LeftCenterPril = appendix.x(Sliders, ElementNames::LeftCenterPril,
                                            LayoutCatalogue::FallbackLeftCenterPril);
    FCatalogue->RightCenterPril = appendix.x(Sliders, ElementNames::RightCenterPril,
                                             LayoutCatalogue::FallbackRightCenterPril);
    if (FQR) {
        FQR->SetX(titul.x(ImgQRSection, KeyX, FallbackQRX));
        FQR->SetY(titul.y(ImgQRSection, KeyY, FallbackQRY));
    }
    return unread;
}

QString LayoutStore::UnreadKeysText(const QStringList &keys)
{
    if (keys.isEmpty())
        return {};
    return QStringLiteral("Не прочитано из макета: ") + keys.join(QStringLiteral(", "));
}

QString LayoutStore::UnreadKeysHint(const QStringList &keys)
{
    if (keys.isEmpty())
        return {};
    return QStringLiteral("Эти значения файла макета не прочитаны, вместо них взяты значения по умолчанию:<br>")
           + keys.join(QStringLiteral("<br>"));
}

// Writes the same sections and keys ApplyPositions reads: X as a whole number and Y with up to
// fifteen significant digits.
void LayoutStore::WritePositions(LayoutFile &file) const
{
    for (TPart page : PageOrder) {
        for (const TImgLine *line : FCatalogue->PageLines(page)) {
            const QString name = line->objectName();
            switch (storedCoordinates(line)) {
            case Stored::OnlyY:
                file.WriteFloat(OnlyY, name, line->Y());
                break;
            case Stored::OnlyX:
                file.WriteInteger(OnlyX, name, line->X());
                break;
            case Stored::Both:
                file.WriteInteger(name, KeyX, line->X());
                file.WriteFloat(name, KeyY, line->Y());
                break;
            }
        }
    }
    file.WriteInteger(Sliders, ElementNames::RightCenterTitul, FCatalogue->RightCenterTitul);
    file.WriteInteger(Sliders, ElementNames::LeftCenterTitul, FCatalogue->LeftCenterTitul);
    file.WriteInteger(Sliders, ElementNames::RightCenterPril, FCatalogue->RightCenterPril);
    file.WriteInteger(Sliders, ElementNames::LeftCenterPril, FCatalogue->LeftCenterPril);
    // Without a QR element its fallback position is written, so the ImgQR keys are always present
    // in the file.
    file.WriteInteger(ImgQRSection, KeyX, FQR ? FQR->X() : FallbackQRX);
    file.WriteFloat(ImgQRSection, KeyY, FQR ? FQR->Y() : FallbackQRY);
}

void LayoutStore::LoadLayout(const QString &FileName, bool IsDefault)
{
    const LayoutFile file = LayoutFile::read(FileName);
    FUnreadKeys = ApplyPositions(file);
    FBlankScans = BlankScanSection::read(file, QFileInfo(FileName).absolutePath());
    // After the default layout the last file name is empty, so the next InitLayout does not take
    // the default path as a last file.
    FLastFileName = IsDefault ? QString() : FileName;
    if (FUndo)
        FUndo->SetModified(false);
    emit layoutLoaded();
}

void LayoutStore::SaveLayout(const QString &FileName)
{
    // Throws before anything is written when an existing file cannot be read. If this or the save
    // throws, the modified flag stays as it was and layoutSaved is not emitted.
    LayoutFile file = LayoutFile::readForWriting(FileName);
    WritePositions(file);
    FBlankScans.write(file);
    file.save(FileName);
    if (FUndo)
        FUndo->SetModified(false);
    emit layoutSaved();
}

void LayoutStore::SaveLayoutAs(const QString &FileName)
{
    // Set before saving, so the new name stays the last file name even when SaveLayout throws.
    FLastFileName = FileName;
    SaveLayout(FileName);
}

} // namespace blankomat
