#include "app/LayoutCommands.h"

#include "app/MainWindow.h"
#include "layout/LayoutCatalogue.h"

namespace blankomat {

LayoutCommands::LayoutCommands(TMainF &window)
    : QObject(&window)
    , w(window)
{
}

void LayoutCommands::InitLayout()
{
    w.Layout->InitLayout();
}

void LayoutCommands::LoadLayout(const QString &, bool) {}
void LayoutCommands::ClearSelection() {}
bool LayoutCommands::keyReleased(QKeyEvent *) { return false; }

} // namespace blankomat
