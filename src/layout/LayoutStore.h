#pragma once

#include "layout/BlankScanSection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace blankomat {

class LayoutCatalogue;
class LayoutFile;
class LayoutUndo;
class TImgQR;

// Reads layout files into the catalogue's elements and the QR element, and writes them back.
//
// The file holds, for each line, only its free coordinate: [OnlyY] for centred and
// X-linked lines, [OnlyX] for Y-linked lines, a section of its own with X and Y for a plain
// line; then [Sliders] with the four centres and [ImgQR] with X and Y; [BlankScan] names the
// scans under the pages (BlankScanSection), read and written beside the positions. Anything missing or
// unreadable takes its fallback (lines 20 / 20.0, centres 55, 165, 72, 217, QR 5 / 111.0); so
// does a coordinate that lies more than ReadLimits::kLayoutMarginMm outside its sheet. Keys
// that were present but not read are kept in UnreadKeys() for the window to show.
//
// After a load the window updates the caption, rebuilds the preview and redraws the page
// (layoutLoaded); after a save it updates the caption (layoutSaved). Both leave the layout not
// modified through the undo object.
class LayoutStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int FallbackQRX = 5;
    static constexpr double FallbackQRY = 111.0;

    // The file dialogs' filter and default suffix for layout files.
    static QString FileDialogFilter();  // "Файлы макета бланка (*.blm);;Все файлы (*)"
    static QString DefaultSuffix() { return QStringLiteral("blm"); }
    // ExeDir + "default.blm".
    static QString DefaultLayoutPath();

    // All three must outlive this object's use of them (the QR element may be null).
    LayoutStore(LayoutCatalogue *catalogue, TImgQR *qr, LayoutUndo *undo, QObject *parent = nullptr);

    // The current layout file, empty while the default layout is current.
    const QString &LastFileName() const { return FLastFileName; }
    // Set by the settings store before InitLayout, and by "Сохранить макет как..." before
    // SaveLayout.
    void SetLastFileName(const QString &fileName) { FLastFileName = fileName; }

    // Creates the elements, then loads LastFileName when it names an existing file and the
    // default layout otherwise (LastFileName then becomes empty).
    void InitLayout();

    // Reads the file and makes it the current layout (a missing or unreadable file gives every
    // fallback). IsDefault leaves LastFileName empty. A file too large to be a layout throws
    // LayoutFileError before anything changes.
    void LoadLayout(const QString &FileName, bool IsDefault);
    // The keys of the last load that were present but not read ("[YearLine] Y"), in file
    // order of the layout; empty when every value read.
    const QStringList &UnreadKeys() const { return FUnreadKeys; }
    // The status-bar text that lists them, and its hint, both empty when there are none.
    static QString UnreadKeysText(const QStringList &keys);
    static QString UnreadKeysHint(const QStringList &keys);
    // Writes the current layout into the file, keeping what else the file holds. Throws
    // LayoutFileError (the user's message) when the file cannot be written; the file is then
    // unchanged and the layout stays modified.
    void SaveLayout(const QString &FileName);
    // "Сохранить макет как...": LastFileName := FileName (kept also when the save fails),
    // then SaveLayout.
    void SaveLayoutAs(const QString &FileName);

    // The scans under the pages: those of the last loaded file, as changed since. A save
    // writes them with the positions.
    const BlankScanSection &BlankScans() const { return FBlankScans; }
    void SetBlankScan(TPart page, const BlankScanPlacement &placement) { FBlankScans.placement(page) = placement; }

    // The positions as they would be written, without touching any file or state.
    void WritePositions(LayoutFile &file) const;
    // The positions applied from an already read file (no state change besides positions);
    // returns the keys that were present but not read.
    QStringList ApplyPositions(const LayoutFile &file);

signals:
    void layoutLoaded();
    void layoutSaved();

private:
    LayoutCatalogue *FCatalogue;
    QPointer<TImgQR> FQR;
    LayoutUndo *FUndo;
    QString FLastFileName;
    QStringList FUnreadKeys;
    BlankScanSection FBlankScans;
};

} // namespace blankomat
