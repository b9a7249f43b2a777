/*
 * Adds the "Проверить данные" action to the ribbon's data tab, a hidden bottom dock panel and a
 * status-bar label. runCheck gathers ClassCheck's data problems, adds FitCheck's fit problems once
 * the layout exists, fills the panel and updates the count. It runs when the action fires, with
 * the panel forced open, and after each import, with the panel opened only when there are
 * problems. Choosing a problem in the panel selects its graduate and switches the preview to its
 * page.
 */
#include "app/ClassCheckController.h"

#include "app/CatalogueLayout.h"
#include "app/ClassCheckPanel.h"
#include "app/ImportController.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/PreviewController.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "data/ClassCheck.h"
#include "layout/LayoutCatalogue.h"
#include "render/FitCheck.h"
#include "render/PageContent.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace blankomat {

ClassCheckController::ClassCheckController(TMainF &window)
    : QObject(&window)
    , w(window)
{
    acCheckData = new QAction(QStringLiteral("Проверить данные"), &w);
    acCheckData->setObjectName(QStringLiteral("acCheckData"));
    acCheckData->setToolTip(QStringLiteral("Проверить данные всего класса до печати"));
    w.sPageControl1->addSeparator(w.sPageControl1->tshData);
    w.sPageControl1->addButton(w.sPageControl1->tshData, acCheckData);

    panel = new ClassCheckPanel(&w);
    w.addDockWidget(Qt::BottomDockWidgetArea, panel);
    panel->hide();

    statusLabel = new QLabel(&w);
    statusLabel->setObjectName(QStringLiteral("lblClassProblems"));
    w.sStatusBar->addWidget(statusLabel);

    connect(acCheckData, &QAction::triggered, this, [this] { runCheck(true); });
    connect(w.importer, &ImportController::graduatesImported, this, [this] { runCheck(false); });
    connect(panel, &ClassCheckPanel::problemChosen, this, &ClassCheckController::showProblem);
}

QString ClassCheckController::countText(const QVector<ClassProblem> &problems)
{
    const auto errors = std::count_if(problems.cbegin(), problems.cend(),
                                      [](const ClassProblem &p) { return p.severity == ClassProblem::Error; });
    if (problems.isEmpty())
        return QStringLiteral("Замечаний нет");
    // For example, 5 problems of which 2 are errors give "Ошибок: 2, предупреждений: 3".
    return QStringLiteral("Ошибок: %1, предупреждений: %2").arg(errors).arg(problems.size() - errors);
}

void ClassCheckController::runCheck(bool showPanel)
{
    QVector<ClassProblem> problems =
        ClassCheck(w.Graduates, w.sharedDataPanel->issueDate(), w.sPageControl1->cbAuto12To5->isChecked()).run();
    // Before the layout catalogue is created only the data problems are reported, without the
    // sorting step below.
    if (w.Layout->IsCreated()) {
        // The pages as the preview composes them: the window's layout, fonts and shared data.
        CatalogueLayout layout(*w.Layout);
        const PageContent content = w.preview->pageContent();
        problems += FitCheck(w.Graduates, content, w.Fonts, layout).run();
        // Sorting after the merge puts each graduate's fit problems next to the same graduate's
        // data problems.
        ClassCheck::sortByGraduate(problems);
    }
    panel->showProblems(problems);
    statusLabel->setText(countText(problems));
    // After an import with no problems the panel's visibility is left as it was.
    if (showPanel || !problems.isEmpty())
        panel->show();
}

void ClassCheckController::showProblem(const ClassProblem &problem)
{
    // Indexes outside the pupil list, negative ones included, leave the selection unchanged.
    if (problem.pupilIndex >= 0 && problem.pupilIndex < w.lbPupils->count())
        w.lbPupils->setCurrentRow(problem.pupilIndex);
    // The preview switches pages only when the problem's page differs from the one shown.
    if (w.preview->CurrentPage() != problem.page)
        w.preview->ShowPage(problem.page);
}

} // namespace blankomat
