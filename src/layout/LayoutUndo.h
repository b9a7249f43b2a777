#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace blankomat {

class LayoutCatalogue;
class TImgQR;

enum TCtrlType { ctLine, ctSlider, ctQR };

// One undo record: the element that was moved and its position before the move. X and Y are
// millimetres for a line and the QR element; for a slider OldX is its centre in whole
// millimetres (so an undo after a zoom change still returns the earlier centre) and OldY is
// unused.
struct TPrevPos
{
    QPointer<QObject> Ctrl;
    TCtrlType CtrlType = ctLine;
    int OldX = 0;
    double OldY = 0;
};

// The layout's modified state and its undo stack (last in, first out, no size limit).
//
// The window reflects the state: modifiedChanged drives lblModified, panel 1 of the status bar
// and acSaveBlankSettings; undoAvailableChanged drives acUndo (and, with the layout file name,
// acRestoreDefaultBlank). Both signals fire on every change of the state they report, and
// modifiedChanged also on every SetModified call. After an undo the window rebuilds the preview
// and redraws the page (undone).
class LayoutUndo : public QObject
{
    Q_OBJECT

public:
    // Texts of the modified state's indicators.
    static QString ModifiedLabelCaption();  // "Изменения не сохранены!" (red label)
    static QString ModifiedLabelHint();     // "Сохранить изменения макета"
    static QString ModifiedStatusText();    // status-bar panel 1 while modified

    // The catalogue and the QR element must outlive this object's use of them.
    LayoutUndo(LayoutCatalogue *catalogue, TImgQR *qr, QObject *parent = nullptr);

    // true: the indicators show the layout as changed; the stack is kept.
    // false: the stack is emptied as well (a load, a save, the last undo).
    void SetModified(bool Value);
    bool IsModified() const { return FModified; }

    // Records the element's position before its move (for a slider: its centre in mm).
    // The kind follows the element's class: any layout line, a slider, the QR element;
    // anything else is ignored.
    void PushUndo(QObject *element, int oldX, double oldY);

    bool CanUndo() const { return !FStack.empty(); }
    int Count() const { return int(FStack.size()); }
    const TPrevPos &Top() const { return FStack.back(); }

    // acUndo: puts the last moved element back where it was, follows its links on its own
    // page and, once the stack is empty, leaves the layout not modified. Returns the element
    // that was put back, or nullptr when there was nothing to undo.
    QObject *Undo();

signals:
    void modifiedChanged(bool modified);
    void undoAvailableChanged(bool available);
    // A record was undone: the window rebuilds the preview and redraws the current page.
    void undone(QObject *element);

private:
    void restore(const TPrevPos &record);
    void setStack(std::vector<TPrevPos> &&stack);

    LayoutCatalogue *FCatalogue;
    QPointer<TImgQR> FQR;
    std::vector<TPrevPos> FStack;
    bool FModified = false;
};

} // namespace blankomat
