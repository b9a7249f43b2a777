#include "app/ImportController.h"

#include "app/MainWindow.h"

namespace blankomat {

ImportController::ImportController(TMainF &window)
    : QObject(&window)
    , w(window)
{
}

void ImportController::ImportGradeSheet(const QString &) {}

} // namespace blankomat
