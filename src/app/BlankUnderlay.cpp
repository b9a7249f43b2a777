/*
 * Manages the scans laid under the three blank pages: title, front and back. The store holds each
 * page's placement (a file name and an offset in mm), while m_scans holds the loaded images,
 * indexed by page. The put and remove commands act on the page whose show command is checked, and
 * Alt+arrow moves that page's scan. Every change goes through scansChanged, which marks the layout
 * modified, updates the remove command and redraws the preview. reloadScans rebuilds the images
 * from the store's placements and collects the ones that fail to load for MissingText and
 * MissingHint.
 */
#include "app/BlankUnderlay.h"

#include "app/CommandTable.h"
#include "app/KeyTargets.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/PreviewController.h"
#include "layout/BlankScanSection.h"
#include "layout/LayoutStore.h"
#include "layout/LayoutUndo.h"
#include "render/MmDrawing.h"
#include "render/PreviewGeometry.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStandardPaths>

#include <cmath>

namespace blankomat {

namespace {

const QString OpenDialogCaption = QStringLiteral("Подложить скан бланка");
constexpr int OffsetPanel = 2;  // the status bar panel of the active element
// Iteration order for every per-page loop, so missing scans are listed title, front, back.
constexpr TPart Pages[] = {pTitul, pFront, pBack};

// Rounds to the nearest multiple of NudgeStepMm, then clamps to ±MaxOffsetMm. With a 0.5 mm step,
// 1.26 becomes 1.5. An offset that was off the grid snaps onto it at its first nudge.
double onNudgeGrid(double mm)
{
    const double steps = std::round(mm / BlankUnderlay::NudgeStepMm);
    return qBound(-BlankScanSection::MaxOffsetMm, steps * BlankUnderlay::NudgeStepMm, BlankScanSection::MaxOffsetMm);
}

QSizeF pageMm(TPart page)
{
    return QSizeF(PreviewGeometry::PageSizeMm(page));
}

} // namespace

BlankUnderlay::BlankUnderlay(TMainF &window, LayoutStore &store, LayoutUndo &undo)
    : QObject(&window)
    , w(window)
    , m_store(store)
    , m_undo(undo)
{
    CommandTable *c = w.commands;
    connect(c->acPutBlankScan, &QAction::triggered, this, &BlankUnderlay::acPutBlankScanExecute);
    connect(c->acRemoveBlankScan, &QAction::triggered, this, &BlankUnderlay::acRemoveBlankScanExecute);
    // The preview can be absent; toggling this only redraws the imitation.
    connect(c->acImitationWithScan, &QAction::toggled, this, [this] {
        if (w.preview)
            w.preview->DrawImitation();
    });
    // The page commands are checked before the page is shown; the command follows the page.
    for (QAction *page : {c->acShowTitul, c->acShowFront, c->acShowBack})
        connect(page, &QAction::toggled, this, &BlankUnderlay::updateRemoveEnabled);
    // The last undo leaves the layout not modified; a scan moved since the save still is.
    connect(&m_store, &LayoutStore::layoutSaved, this, [this] { m_changedSinceSave = false; });
    connect(&m_undo, &LayoutUndo::undone, this, [this] {
        if (m_changedSinceSave)
            m_undo.SetModified(true);
    });
}

// ---------------------------------------------------------------------------------------------
// Scans of the layout

void BlankUnderlay::reloadScans()
{
    // The images are being rebuilt from the store, so they match what the store holds, not a
    // change since the save.
    m_changedSinceSave = false;
    m_missing.clear();
    m_missingReasons.clear();
    for (TPart page : Pages) {
        const BlankScanPlacement &placement = m_store.BlankScans().placement(page);
        QString error;
        BlankScan &scan = m_scans[index(page)];
        scan = m_store.BlankScans().loadScan(page, &error);
        // Only a set placement whose image failed to load counts as missing; a page with no
        // placement is simply empty. The text lists bare file names, and the hint lists the load
        // errors.
        if (placement.isSet() && scan.isNull()) {
            m_missing << QFileInfo(placement.fileName).fileName();
            m_missingReasons << error;
        }
    }
    updateRemoveEnabled();
}

QString BlankUnderlay::MissingText() const
{
    if (m_missing.isEmpty())
        return {};
    return QStringLiteral("Скан бланка не найден: ") + m_missing.join(QStringLiteral(", "));
}

QString BlankUnderlay::MissingHint() const
{
    if (m_missing.isEmpty())
        return {};
    return QStringLiteral("Макет загружен без этих сканов бланка:<br>") + m_missingReasons.join(QStringLiteral("<br>"));
}

QMap<TPart, PlacedScan> BlankUnderlay::placedScans() const
{
    QMap<TPart, PlacedScan> placed;
    for (TPart page : Pages) {
        // Only pages with a loaded image are included, each with the offset currently in the
        // store.
        if (hasScan(page))
            placed.insert(page, {scan(page), m_store.BlankScans().placement(page).offsetMm});
    }
    return placed;
}

void BlankUnderlay::drawUnder(QImage &image, TPart page, const MmDrawing &drawing) const
{
    const BlankScan &pageScan = scan(page);
    if (pageScan.isNull())
        return;
    QPainter painter(&image);
    const QPointF offset = m_store.BlankScans().placement(page).offsetMm;
    pageScan.drawLightened(painter, pageScan.targetRect(drawing.PxPerMmX, offset));
}

// ---------------------------------------------------------------------------------------------
// Commands

TPart BlankUnderlay::currentPage() const
{
    if (w.commands->acShowFront->isChecked())
        return pFront;
    if (w.commands->acShowBack->isChecked())
        return pBack;
    return pTitul;
}

QString BlankUnderlay::dialogFolder() const
{
    // Tries, in order: the folder of the current page's scan if it still exists, the folder of the
    // layout's last file, Documents, and the home folder.
    const QString current = m_store.BlankScans().placement(currentPage()).fileName;
    if (!current.isEmpty() && QFileInfo(current).absoluteDir().exists())
        return QFileInfo(current).absolutePath();
    if (!m_store.LastFileName().isEmpty())
        return QFileInfo(m_store.LastFileName()).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void BlankUnderlay::acPutBlankScanExecute()
{
    QFileDialog dialog(&w, OpenDialogCaption, dialogFolder(), BlankScan::FileDialogFilter());
    dialog.setObjectName(QStringLiteral("OpenBlankScanDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog, or one with no file selected, changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    putScan(currentPage(), dialog.selectedFiles().first());
}

void BlankUnderlay::acRemoveBlankScanExecute()
{
    removeScan(currentPage());
}

bool BlankUnderlay::putScan(TPart page, const QString &fileName)
{
    QString error;
    // On a load failure the error is shown, and the page's previous image and placement stay as
    // they were. A new scan is stored by absolute path with a zero offset.
    BlankScan scan = BlankScan::load(fileName, pageMm(page), &error);
    if (scan.isNull()) {
        MessageBox::error(&w, error);
        return false;
    }
    m_scans[index(page)] = std::move(scan);
    m_store.SetBlankScan(page, {QFileInfo(fileName).absoluteFilePath(), QPointF()});
    // A scan put under the page is meant to be seen.
    w.commands->acBlankAppearance->setChecked(true);
    scansChanged();
    return true;
}

void BlankUnderlay::removeScan(TPart page)
{
    // Removing from a page without a placement does nothing, so the layout is not marked modified.
    if (!m_store.BlankScans().placement(page).isSet())
        return;
    m_scans[index(page)] = BlankScan();
    m_store.SetBlankScan(page, {});
    scansChanged();
}

void BlankUnderlay::nudge(TPart page, double dxMm, double dyMm)
{
    // Pages without a placement are ignored. Both axes are snapped and clamped, and the status bar
    // panel is updated with the new offset.
    BlankScanPlacement placement = m_store.BlankScans().placement(page);
    if (!placement.isSet())
        return;
    placement.offsetMm = QPointF(onNudgeGrid(placement.offsetMm.x() + dxMm), onNudgeGrid(placement.offsetMm.y() + dyMm));
    m_store.SetBlankScan(page, placement);
    scansChanged();
    w.sStatusBar->setPanelText(OffsetPanel, OffsetText(page));
}

void BlankUnderlay::scansChanged()
{
    m_changedSinceSave = true;
    m_undo.SetModified(true);
    updateRemoveEnabled();
    if (w.preview)
        w.preview->DrawImitation();
}

void BlankUnderlay::updateRemoveEnabled()
{
    // This follows the placement, not the image, so a scan that failed to load can still be
    // removed.
    w.commands->acRemoveBlankScan->setEnabled(m_store.BlankScans().placement(currentPage()).isSet());
}

QString BlankUnderlay::OffsetText(TPart page) const
{
    const QPointF offset = m_store.BlankScans().placement(page).offsetMm;
    // The default locale chooses the decimal separator, with one decimal place. For example, in a
    // Russian locale (1.5, -0.5) reads "X 1,5 мм, Y -0,5 мм".
    const QLocale locale;
    return QStringLiteral("Скан бланка: X %1 мм, Y %2 мм")
        .arg(locale.toString(offset.x(), 'f', 1), locale.toString(offset.y(), 'f', 1));
}

// ---------------------------------------------------------------------------------------------
// Keys

bool BlankUnderlay::IsNudgeKey(const QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Only these four modifiers are compared, and Alt must be the only one held, so
    // Alt+Shift+arrow is not a nudge key.
    const Qt::KeyboardModifiers held = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return arrow && held == Qt::AltModifier;
}

bool BlankUnderlay::keyPressed(QKeyEvent *event)
{
    // Returning false leaves the key to other handlers. That happens when the focused widget uses
    // arrows itself, when the current page has no scan, or when the blank appearance is off.
    if (!IsNudgeKey(event) || KeyTargets::usesArrowKeys(QApplication::focusWidget()))
        return false;
    const TPart page = currentPage();
    if (!hasScan(page) || !w.commands->acBlankAppearance->isChecked())
        return false;
    const double step = NudgeStepMm;
    switch (event->key()) {
    case Qt::Key_Left: nudge(page, -step, 0); break;
    case Qt::Key_Right: nudge(page, step, 0); break;
    case Qt::Key_Up: nudge(page, 0, -step); break;
    // Key_Down is the only key left here, since IsNudgeKey accepted just the four arrows.
    default: nudge(page, 0, step); break;
    }
    return true;
}

} // namespace blankomat
