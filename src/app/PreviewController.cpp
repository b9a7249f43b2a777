#include "app/PreviewController.h"

#include "app/MainWindow.h"

namespace blankomat {

PreviewController::PreviewController(TMainF &window)
    : QObject(&window)
    , w(window)
{
}

void PreviewController::DrawCurrentPage() {}
void PreviewController::FitPagesAndShowTitul() {}
void PreviewController::RebuildPreview() {}
bool PreviewController::keyPressed(QKeyEvent *) { return false; }

} // namespace blankomat
