#include "layout/LayoutUndo.h"

#include "layout/CenterSlider.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"

namespace blankomat {

namespace {

// The centre variable that the slider's page keeps for it, or null.
int *centreVariableOf(LayoutCatalogue &catalogue, const TCenterSlider *slider)
{
    if (slider == catalogue.csLeftCenterTitul())
        return &catalogue.LeftCenterTitul;
    if (slider == catalogue.csRightCenterTitul())
        return &catalogue.RightCenterTitul;
    if (slider == catalogue.csLeftCenterPril())
        return &catalogue.LeftCenterPril;
    if (slider == catalogue.csRightCenterPril())
        return &catalogue.RightCenterPril;
    return nullptr;
}

} // namespace

QString LayoutUndo::ModifiedLabelCaption()
{
    return QStringLiteral("Изменения не сохранены!");
}

QString LayoutUndo::ModifiedLabelHint()
{
    return QStringLiteral("Сохранить изменения макета");
}

QString LayoutUndo::ModifiedStatusText()
{
    return QStringLiteral("Изменения макета бланка не сохранены!");
}

LayoutUndo::LayoutUndo(LayoutCatalogue *catalogue, TImgQR *qr, QObject *parent)
    : QObject(parent)
    , FCatalogue(catalogue)
    , FQR(qr)
{
}

void LayoutUndo::SetModified(bool Value)
{
    FModified = Value;
    if (!Value)
        setStack({});
    emit modifiedChanged(Value);
}

void LayoutUndo::setStack(std::vector<TPrevPos> &&stack)
{
    const bool before = CanUndo();
    FStack = std::move(stack);
    if (before != CanUndo())
        emit undoAvailableChanged(CanUndo());
}

void LayoutUndo::PushUndo(QObject *element, int oldX, double oldY)
{
    TPrevPos record;
    record.Ctrl = element;
    record.OldX = oldX;
    record.OldY = oldY;
    if (qobject_cast<TImgLine *>(element))
        record.CtrlType = ctLine;
    else if (qobject_cast<TCenterSlider *>(element))
        record.CtrlType = ctSlider;
    else if (element && element == FQR.data())
        record.CtrlType = ctQR;
    else
        return;
    const bool before = CanUndo();
    FStack.push_back(record);
    if (!before)
        emit undoAvailableChanged(true);
}

QObject *LayoutUndo::Undo()
{
    if (FStack.empty()) {
        SetModified(false);
        return nullptr;
    }
    const TPrevPos record = FStack.back();
    FStack.pop_back();
    restore(record);
    if (FStack.empty()) {
        emit undoAvailableChanged(false);
        SetModified(false);
    }
    QObject *element = record.Ctrl.data();
    emit undone(element);
    return element;
}

void LayoutUndo::restore(const TPrevPos &record)
{
    QObject *element = record.Ctrl.data();
    if (!element)
        return;
    switch (record.CtrlType) {
    case ctLine: {
        auto *line = qobject_cast<TImgLine *>(element);
        if (!line)
            return;
        // Only the coordinates a move can change are put back: the other one follows the
        // leading element, which may have moved since.
        if (line->XIsFree())
            line->SetX(record.OldX);
        if (line->YIsFree())
            line->SetY(record.OldY);
        // The line's own page, whichever page is shown now.
        if (FCatalogue)
            FCatalogue->PropagateLinks(line);
        break;
    }
    case ctSlider: {
        auto *slider = qobject_cast<TCenterSlider *>(element);
        if (!slider)
            return;
        slider->SetCenterMm(record.OldX);
        if (FCatalogue) {
            // Only this slider's centre is taken back: the page's other slider may stand at a
            // stale pixel position when its page is not shown.
            if (int *centre = centreVariableOf(*FCatalogue, slider))
                *centre = record.OldX;
            FCatalogue->PropagateLinks(slider);
        }
        break;
    }
    case ctQR:
        if (FQR) {
            FQR->SetX(record.OldX);
            FQR->SetY(record.OldY);
        }
        break;
    }
}

} // namespace blankomat
