#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;

namespace blankomat {

class BlankUnderlay;
class LayoutEditor;
class LayoutStore;
class LayoutUndo;
class TMainF;

// The layout commands of the window: opening, saving and restoring layout files, undo, the
// modified state with its indicators, and editing on the preview (through LayoutEditor).
//
// The window's LastFileName always names the store's current file, so the caption and the
// settings see what Ctrl+S writes to.
class LayoutCommands : public QObject
{
    Q_OBJECT

public:
    // Creates the undo stack, the store and the editor, and connects the "Макет" commands,
    // the modified label and the page image.
    explicit LayoutCommands(TMainF &window);

    // Creates the layout elements and loads the start layout: the window's LastFileName when
    // it names an existing file, else the default layout.
    void InitLayout();
    // Makes the file the current layout (a dropped or named file, or the default layout).
    void LoadLayout(const QString &fileName, bool asDefault);
    // A graduate was chosen: no layout line stays active.
    void ClearSelection();
    // A page was switched to: neither a line nor a slider stays active.
    void PageSwitched();
    // Keys seen by the window before its controls. An arrow key's release nudges the active
    // element when it is shown, unless the focus is in a control that uses the arrows itself
    // (a text, date or number field, a combo box, a list); the release still reaches that
    // control. The press of such a nudge is consumed (true), so nothing else scrolls with it.
    // Alt + an arrow belongs to the scan under the page (BlankUnderlay), never to an element.
    bool keyPressed(QKeyEvent *event);
    bool keyReleased(QKeyEvent *event);

    // The commands themselves, as the ribbon, the menus and the shortcuts run them.
    void acOpenBlankExecute();
    // Writes into the current file, or asks for one first; true when the layout was saved.
    bool acSaveBlankSettingsExecute();
    bool acSaveBlankAsExecute();
    void acRestoreDefaultBlankExecute();
    void acUndoExecute();

    LayoutEditor *editor() const { return m_editor; }
    LayoutStore *store() const { return m_store; }
    LayoutUndo *undo() const { return m_undo; }
    BlankUnderlay *underlay() const { return m_underlay; }

private:
    void connectCommands();
    void connectStateIndicators();
    // Saves into the file; a failure shows its message and leaves the layout modified.
    bool saveInto(const QString &fileName, bool asNewName);
    QString dialogFolder() const;
    void fileNameChanged();
    void modifiedChanged(bool modified);
    void updateRestoreDefaultEnabled();
    void redrawPreview();
    void showLayoutTab();
    void showStatusText();
    // What the last load could not take: the keys the file held but that did not read, and the
    // scans under the pages that are missing; nothing when all of it read.
    void showLoadReport();
    bool nudgeAllowed() const;

    TMainF &w;
    LayoutUndo *m_undo = nullptr;
    LayoutStore *m_store = nullptr;
    LayoutEditor *m_editor = nullptr;
    BlankUnderlay *m_underlay = nullptr;
};

} // namespace blankomat
