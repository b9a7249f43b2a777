#pragma once

#include "data/ClassProblem.h"

#include <QObject>
#include <QVector>

class QAction;
class QLabel;

namespace blankomat {

class ClassCheckPanel;
class TMainF;

// The command "Проверить данные": checks the window's graduates, lists the problems in a
// dockable panel and counts them in the status bar. Runs again after every import; choosing
// a problem selects its graduate and shows the page concerned.
class ClassCheckController : public QObject
{
    Q_OBJECT

public:
    explicit ClassCheckController(TMainF &window);

    // Checks the current graduates; the panel is shown when asked or when something is wrong.
    void runCheck(bool showPanel);

    static QString countText(const QVector<ClassProblem> &problems);

    QAction *acCheckData;
    ClassCheckPanel *panel;
    QLabel *statusLabel;

private:
    void showProblem(const ClassProblem &problem);

    TMainF &w;
};

} // namespace blankomat
