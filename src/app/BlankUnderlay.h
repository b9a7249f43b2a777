#pragma once

#include "data/Part.h"
#include "render/BlankScan.h"
#include "render/PlacedScan.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QImage;
class QKeyEvent;

namespace blankomat {

class LayoutStore;
class LayoutUndo;
class MmDrawing;
class TMainF;

// The scanned blanks under the preview's pages: "Подложить скан бланка...", "Убрать подложку",
// the nudges of a scan (Alt + arrows, 0.1 mm, not the layout elements' keys) and the scans
// drawn into the blank layer. Where each scan lies belongs to the layout (LayoutStore's
// BlankScans, saved with it); this object holds the pictures read from those files.
//
// A change of a scan or its offset leaves the layout modified until it is saved or another
// layout is loaded (there is no undo step for it: undoing the element moves keeps the layout
// modified), and redraws the blank layer.
class BlankUnderlay : public QObject
{
    Q_OBJECT

public:
    static constexpr double NudgeStepMm = 0.1;

    BlankUnderlay(TMainF &window, LayoutStore &store, LayoutUndo &undo);

    // Reads the scans the store's layout names; the files that are missing or unreadable are
    // left out (their placement is kept for the next save) and listed in MissingText.
    void reloadScans();
    // "Скан бланка не найден: a.png, b.pdf", or empty after a load where every scan read; the
    // hint names the files in full with the reasons.
    QString MissingText() const;
    QString MissingHint() const;

    bool hasScan(TPart page) const { return !m_scans[index(page)].isNull(); }
    const BlankScan &scan(TPart page) const { return m_scans[index(page)]; }
    // The scans read, with their offsets, for a proof drawn "с изображением бланка".
    QMap<TPart, PlacedScan> placedScans() const;
    // Draws the page's scan, lightened, into the blank layer's image at the drawing's preview
    // scale (the image must already be the sheet, filled white).
    void drawUnder(QImage &image, TPart page, const MmDrawing &drawing) const;

    // The commands, for the current page.
    void acPutBlankScanExecute();
    void acRemoveBlankScanExecute();
    // Puts the file under the page and redraws; false (with a message box) when it does not read.
    bool putScan(TPart page, const QString &fileName);
    void removeScan(TPart page);
    // Moves the page's scan by (dx, dy) mm, rounded to the nudge step.
    void nudge(TPart page, double dxMm, double dyMm);

    // Alt + an arrow nudges the current page's scan while it is shown; the press is consumed
    // then (true). The release of such a key is never a nudge of a layout element.
    bool keyPressed(QKeyEvent *event);
    static bool IsNudgeKey(const QKeyEvent *event);

    // The status text of the page's scan offset: "Скан бланка: X 0,3 мм, Y -0,1 мм".
    QString OffsetText(TPart page) const;

private:
    static int index(TPart page) { return page == pFront ? 1 : page == pBack ? 2 : 0; }
    TPart currentPage() const;
    QString dialogFolder() const;
    void scansChanged();
    void updateRemoveEnabled();

    TMainF &w;
    LayoutStore &m_store;
    LayoutUndo &m_undo;
    std::array<BlankScan, 3> m_scans;
    QStringList m_missing;        // file names of the last load that did not read
    QStringList m_missingReasons;
    bool m_changedSinceSave = false;
};

} // namespace blankomat
