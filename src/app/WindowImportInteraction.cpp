/*
 * Lets the import ask its warning question in a message box over the window. Between steps it runs
 * the pending events and reports whether the window's StopRequested flag is set.
 */
#include "app/WindowImportInteraction.h"

#include "app/MainWindow.h"
#include "app/MessageBox.h"

#include <QApplication>

namespace blankomat {

WindowImportInteraction::WindowImportInteraction(TMainF &window)
    : w(window)
{
}

bool WindowImportInteraction::askWarningYesNo(const QString &question)
{
    // The hourglass would stand over the question's buttons too.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool yes = MessageBox::askYesNo(&w, question, QMessageBox::Warning);
    QApplication::restoreOverrideCursor();
    return yes;
}

bool WindowImportInteraction::processEvents()
{
    QCoreApplication::processEvents();
    return w.StopRequested;
}

} // namespace blankomat
