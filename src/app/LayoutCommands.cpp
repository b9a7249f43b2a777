/*
 * Connects the window's layout commands to a layout store, undo stack, editor and blank underlay
 * that it creates, and mirrors their state in the window. The commands open, save, restore and
 * undo layouts. The store and the undo stack report back through signals that update the caption,
 * the modified label, the status bar and the enabled actions, and that redraw the preview. A key
 * press goes first to the underlay, then to the editor as an arrow nudge, unless the focused
 * control uses arrows itself.
 */
#include "app/LayoutCommands.h"

#include "app/BlankUnderlay.h"
#include "app/CommandTable.h"
#include "app/KeyTargets.h"
#include "app/LayoutEditor.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/PreviewController.h"
#include "app/Ribbon.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutStore.h"
#include "layout/LayoutUndo.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

namespace blankomat {

namespace {
const QString RestoreQuestion = QStringLiteral("Вы действительно хотите восстановить\rнастройки макета по умолчанию?");
const QString RestoredInfo = QStringLiteral("Восстановлены настройки макета по умолчанию");
const QString OpenDialogCaption = QStringLiteral("Открыть макет");
const QString SaveDialogCaption = QStringLiteral("Сохранить макет как");

// Panels of the status bar this area writes to.
constexpr int ModifiedPanel = 1;
constexpr int ActiveElementPanel = 2;
constexpr int UnreadKeysPanel = 4;
} // namespace

LayoutCommands::LayoutCommands(TMainF &window)
    : QObject(&window)
    , w(window)
{
    // The undo stack is built first because the store and the editor are both given it. All of
    // them share the window's Layout and ImgQR.
    m_undo = new LayoutUndo(w.Layout, w.ImgQR, this);
    m_store = new LayoutStore(w.Layout, w.ImgQR, m_undo, this);
    m_editor = new LayoutEditor(w.Layout, w.ImgQR, &w.Drawing, m_undo, w.PanelPreview, w.sScrollBox, this);
    m_editor->ConnectPreviewImage(w.ImgPreview);
    m_underlay = new BlankUnderlay(w, *m_store, *m_undo);
    // The indicators are connected last, once every object they listen to exists.
    connectCommands();
    connectStateIndicators();
}

void LayoutCommands::connectCommands()
{
    CommandTable *c = w.commands;
    connect(c->acOpenBlank, &QAction::triggered, this, &LayoutCommands::acOpenBlankExecute);
    connect(c->acSaveBlankSettings, &QAction::triggered, this, &LayoutCommands::acSaveBlankSettingsExecute);
    connect(c->acSaveBlankAs, &QAction::triggered, this, &LayoutCommands::acSaveBlankAsExecute);
    connect(c->acRestoreDefaultBlank, &QAction::triggered, this, &LayoutCommands::acRestoreDefaultBlankExecute);
    connect(c->acUndo, &QAction::triggered, this, &LayoutCommands::acUndoExecute);
    // The label is visible only while the layout is modified, which is when saving is enabled.
    connect(w.sPageControl1, &Ribbon::modifiedLabelClicked, this, [this] {
        // Triggering the action runs the same handler as the menu command.
        if (w.commands->acSaveBlankSettings->isEnabled())
            w.commands->acSaveBlankSettings->trigger();
    });
}

void LayoutCommands::connectStateIndicators()
{
    connect(m_undo, &LayoutUndo::modifiedChanged, this, &LayoutCommands::modifiedChanged);
    // Undo availability also feeds the restore-default command, whose enabled state depends on it.
    connect(m_undo, &LayoutUndo::undoAvailableChanged, this, [this](bool available) {
        w.commands->acUndo->setEnabled(available);
        updateRestoreDefaultEnabled();
    });
    connect(m_undo, &LayoutUndo::undone, this, [this] {
        redrawPreview();
        showStatusText();
    });
    // Scans are reloaded before the redraw and before the load report, because the report reads
    // the underlay's missing-scan text.
    connect(m_store, &LayoutStore::layoutLoaded, this, [this] {
        m_underlay->reloadScans();
        fileNameChanged();
        redrawPreview();
        showStatusText();
        showLoadReport();
    });
    connect(m_store, &LayoutStore::layoutSaved, this, &LayoutCommands::fileNameChanged);
    connect(m_editor, &LayoutEditor::layoutTabNeeded, this, &LayoutCommands::showLayoutTab);
    connect(m_editor, &LayoutEditor::elementMoved, this, &LayoutCommands::redrawPreview);
    connect(m_editor, &LayoutEditor::activeElementChanged, this, &LayoutCommands::showStatusText);
    // The signals only report changes, so the starting state is pushed once by hand.
    modifiedChanged(m_undo->IsModified());
    w.commands->acUndo->setEnabled(m_undo->CanUndo());
    updateRestoreDefaultEnabled();
}

// ---------------------------------------------------------------------------------------------
// Entry points of the window

void LayoutCommands::InitLayout()
{
    // The settings have named the last layout file in the window's state.
    m_store->SetLastFileName(w.LastFileName);
    m_store->InitLayout();
}

// asDefault is passed through to the store unchanged; restore-default passes true together with
// the default layout path.
void LayoutCommands::LoadLayout(const QString &fileName, bool asDefault)
{
    // A name relative to the working folder (given on the command line) would name another
    // file, or none, at the next start and for Ctrl+S from a file dialog's folder.
    try {
        m_store->LoadLayout(QFileInfo(fileName).absoluteFilePath(), asDefault);
    } catch (const LayoutFileError &e) {
        MessageBox::error(&w, e.text());  // the layout stays as it was
    }
}

void LayoutCommands::ClearSelection()
{
    // Only the active line is cleared here; PageSwitched also clears the active slider.
    m_editor->SetActiveLine(nullptr);
}

void LayoutCommands::PageSwitched()
{
    m_editor->SetActiveLine(nullptr);
    m_editor->SetActiveSlider(nullptr);
}

// Returns true when the key is taken: first any key the underlay handles, then an arrow the editor
// can nudge with. An underlay nudge key that the underlay declined is not passed on to the editor
// either.
bool LayoutCommands::keyPressed(QKeyEvent *event)
{
    // The press of a nudge is taken from the focused control: the scroll box would scroll
    // the sheet with it.
    if (m_underlay->keyPressed(event))
        return true;
    // Example: Left with no arrow-using control focused, and a nudge target present, returns true.
    // The same Left with a list focused returns false, and the list moves its cursor.
    return LayoutEditor::IsArrowKey(event->key()) && !BlankUnderlay::IsNudgeKey(event) && nudgeAllowed()
        && m_editor->NudgeTarget();
}

bool LayoutCommands::keyReleased(QKeyEvent *event)
{
    // Releases are always left to the focused control (false). The editor sees them only when a
    // nudge is allowed.
    if (nudgeAllowed() && !BlankUnderlay::IsNudgeKey(event))
        m_editor->keyReleased(event);
    return false;
}

bool LayoutCommands::nudgeAllowed() const
{
    // With no focused widget a nudge is allowed, since usesArrowKeys returns false for null.
    return !KeyTargets::usesArrowKeys(QApplication::focusWidget());
}

// ---------------------------------------------------------------------------------------------
// Commands

QString LayoutCommands::dialogFolder() const
{
    // The dialog opens in the current layout file's folder. Without one it opens in Documents, or
    // in the home folder when Documents does not exist.
    const QString current = m_store->LastFileName();
    if (!current.isEmpty())
        return QFileInfo(current).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void LayoutCommands::acOpenBlankExecute()
{
    QFileDialog dialog(&w, OpenDialogCaption, dialogFolder(), LayoutStore::FileDialogFilter());
    dialog.setObjectName(QStringLiteral("OpenLayoutDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog or an empty selection leaves everything unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadLayout(dialog.selectedFiles().first(), false);
}

// Writes into the current file; when no file is named yet, it becomes Save As. Returns whether the
// write succeeded.
bool LayoutCommands::acSaveBlankSettingsExecute()
{
    const QString current = m_store->LastFileName();
    if (current.isEmpty())
        return acSaveBlankAsExecute();
    return saveInto(current, false);
}

bool LayoutCommands::acSaveBlankAsExecute()
{
    QFileDialog dialog(&w, SaveDialogCaption, dialogFolder(), LayoutStore::FileDialogFilter());
    dialog.setObjectName(QStringLiteral("SaveLayoutDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is appended only when the typed name has none.
    dialog.setDefaultSuffix(LayoutStore::DefaultSuffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveInto(dialog.selectedFiles().first(), true);
}

// asNewName selects SaveLayoutAs for a name chosen in the dialog; otherwise SaveLayout writes into
// the current file.
bool LayoutCommands::saveInto(const QString &fileName, bool asNewName)
{
    try {
        if (asNewName)
            m_store->SaveLayoutAs(fileName);
        else
            m_store->SaveLayout(fileName);
        return true;
    } catch (const LayoutFileError &error) {
        // "Сохранить макет как..." keeps the chosen name even when its write failed, so the
        // caption and Ctrl+S must name it too.
        fileNameChanged();
        MessageBox::error(&w, error.text());
        return false;
    }
}

void LayoutCommands::acRestoreDefaultBlankExecute()
{
    // Nothing changes unless the user answers Yes.
    if (!MessageBox::askYesNo(&w, RestoreQuestion))
        return;
    LoadLayout(LayoutStore::DefaultLayoutPath(), true);
    MessageBox::information(&w, RestoredInfo);
}

void LayoutCommands::acUndoExecute()
{
    // A successful Undo already redraws through the undone signal, so only a false result redraws
    // here.
    if (!m_undo->Undo())
        redrawPreview();  // nothing to take back; the stack's emptiness is shown already
}

// ---------------------------------------------------------------------------------------------
// State shown by the window

void LayoutCommands::fileNameChanged()
{
    // The window keeps its own copy of the file name, which the settings and the caption use. This
    // keeps that copy in step with the store.
    w.LastFileName = m_store->LastFileName();
    w.UpdateCaption();
    updateRestoreDefaultEnabled();
}

void LayoutCommands::modifiedChanged(bool modified)
{
    // The modified state drives the ribbon label, status panel 1 and the save command together.
    // The label's click handler relies on the save command being enabled exactly when the label is
    // shown.
    w.sPageControl1->lblModified->setVisible(modified);
    w.sStatusBar->setPanelText(ModifiedPanel, modified ? LayoutUndo::ModifiedStatusText() : QString());
    w.commands->acSaveBlankSettings->setEnabled(modified);
}

void LayoutCommands::updateRestoreDefaultEnabled()
{
    // Example: a fresh start with no named file and nothing to undo leaves restore-default
    // disabled. One undoable change, or any named file, enables it.
    w.commands->acRestoreDefaultBlank->setEnabled(m_undo->CanUndo() || !m_store->LastFileName().isEmpty());
}

void LayoutCommands::redrawPreview()
{
    // The preview is rebuilt only when it exists; the current page is drawn either way.
    if (w.preview)
        w.preview->RebuildPreview();
    w.DrawCurrentPage();
}

void LayoutCommands::showLayoutTab()
{
    if (w.sPageControl1->currentWidget() != w.sPageControl1->tshMaket)
        w.sPageControl1->setCurrentWidget(w.sPageControl1->tshMaket);
}

void LayoutCommands::showStatusText()
{
    // Panel 2 shows the editor's text for the active element. It is refreshed on selection
    // changes, on undo and after a load.
    w.sStatusBar->setPanelText(ActiveElementPanel, m_editor->StatusText());
}

void LayoutCommands::showLoadReport()
{
    // Unread layout keys and missing underlay scans form one report. Empty parts are dropped
    // before joining: missing scans alone give just that text with no leading "; ", and nothing to
    // report clears panel 4.
    QStringList texts{LayoutStore::UnreadKeysText(m_store->UnreadKeys()), m_underlay->MissingText()};
    QStringList hints{LayoutStore::UnreadKeysHint(m_store->UnreadKeys()), m_underlay->MissingHint()};
    texts.removeAll(QString());
    hints.removeAll(QString());
    w.sStatusBar->setPanelText(UnreadKeysPanel, texts.join(QStringLiteral("; ")));
    // The hints become the panel's tooltip, separated as HTML paragraphs.
    w.sStatusBar->panel(UnreadKeysPanel)->setToolTip(hints.join(QStringLiteral("<p>")));
}

} // namespace blankomat
