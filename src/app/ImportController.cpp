#include "app/ImportController.h"

#include "app/HelpTexts.h"

#include "app/CommandTable.h"
#include "app/GradeSheetFile.h"
#include "app/LayoutCommands.h"
#include "app/MainMenus.h"
#include "app/MainWindow.h"
#include "app/MarkNamesEditor.h"
#include "app/MessageBox.h"
#include "app/Ribbon.h"
#include "app/WaitPanel.h"
#include "app/WindowImportInteraction.h"
#include "data/GradeSheetImporter.h"
#include "data/GraduateChecks.h"
#include "data/ImportError.h"
#include "excel/SpreadsheetAutomation.h"
#include "util/AppPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QUrl>

namespace blankomat {

ImportController::ImportController(TMainF &window)
    : QObject(&window)
    , w(window)
{
    markNames = new MarkNamesEditor(w.MarkNamesPanel);

    connect(w.commands->acImportFromExcel, &QAction::triggered, this, &ImportController::acImportFromExcelExecute);
    connect(w.commands->acOpenTemplate, &QAction::triggered, this, &ImportController::btnOpenTemplateClick);
    connect(w.commands->acMarkNames, &QAction::triggered, this, &ImportController::acMarkNamesExecute);
    connect(markNames, &MarkNamesEditor::okClicked, this, &ImportController::btnMarkNamesOKClick);
    connect(markNames, &MarkNamesEditor::cancelClicked, this, &ImportController::btnCancelMarkNamesClick);
    connect(w.sPageControl1->cbAuto12To5, &QCheckBox::toggled, this, &ImportController::cbAuto12To5Click);
    connect(w.sPageControl1->cbDublicat, &QCheckBox::toggled, this, &ImportController::cbDublicatClick);
}

QString ImportController::importStatusText()
{
    return QStringLiteral("Импорт данных...");
}

QString ImportController::templateFileName()
{
    return AppPaths::ExeDir() + QStringLiteral("Шаблон Оценочная ведомость.xltx");
}

// ---------------------------------------------------------------------------------------------
// Import

void ImportController::acImportFromExcelExecute()
{
    QFileDialog dialog(&w, QStringLiteral("Импорт оценочной ведомости"));
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("Файлы MS Excel и OpenDocument (*.xls *.xlsx *.xlsm *.xltx *.ods)"),
                           QStringLiteral("Все файлы (*)")});
    if (!w.ImportedFileName.isEmpty())
        dialog.setDirectory(QFileInfo(w.ImportedFileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ImportGradeSheet(dialog.selectedFiles().constFirst());
}

void ImportController::ImportGradeSheet(const QString &fileName)
{
    // The import lets window messages run between its steps; a second import started from
    // there (a drop, Ctrl+O) would interleave with this one's data.
    if (m_importing)
        return;
    m_importing = true;
    // Every way out clears the flag, an exception's too: a flag left set would refuse every
    // later import. An exception before the closing steps also runs them.
    const auto leave = qScopeGuard([this] {
        m_importing = false;
        if (waitPanelShown())
            closeImport();
    });

    w.StopRequested = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w.ShowWaitPanel(true, importStatusText());
    const bool auto12To5Before = w.sPageControl1->cbAuto12To5->isChecked();

    StartExcel();
    WindowImportInteraction interaction(w);
    GradeSheetImporter importer(interaction, auto12To5Before);
    const GradeSheetImportResult result = importer.run([&fileName] { return ReadGradeSheetFile(fileName); });

    switch (result.outcome) {
    case GradeSheetImportResult::StoppedBeforeReading:
        closeImport();
        break;
    case GradeSheetImportResult::Failed:
        w.ShowWaitPanel(false, QString());
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        MessageBox::error(&w, result.errorText);
        QApplication::restoreOverrideCursor();
        closeImport();
        checkGraduates();
        emit graduatesImported();
        break;
    case GradeSheetImportResult::Imported:
    case GradeSheetImportResult::StoppedDuringRows:
        showImportedGraduates(result, fileName, auto12To5Before);
        closeImport();
        checkGraduates();
        emit graduatesImported();
        break;
    }
}

void ImportController::showImportedGraduates(const GradeSheetImportResult &result, const QString &fileName,
                                             bool auto12To5Before)
{
    // Checked while the wait panel still shows: the duplicate flag follows without a redraw,
    // and the selection below draws the page once with the translation on.
    if (result.auto12To5TurnedOn(auto12To5Before))
        w.sPageControl1->cbAuto12To5->setChecked(true);
    result.applyTo(w.Graduates);
    fillPupilList();

    w.ImportedFileName = fileName;
    for (QAction *command : {w.commands->acPrint, w.commands->acSelectPrinter, w.commands->acExportToFRDO,
                             w.commands->acExportToRegBook, w.commands->acProofPdf})
        command->setEnabled(true);
    w.ShowHelpText(HelpTexts::withGraduates());
    if (w.sPageControl1->currentWidget() != w.sPageControl1->tshPrint)
        w.sPageControl1->setCurrentWidget(w.sPageControl1->tshPrint);
}

// The list shows one line per graduate read; the first is selected, which composes its page.
void ImportController::fillPupilList()
{
    QListWidget *list = w.lbPupils;
    {
        const QSignalBlocker quiet(list);
        list->clear();
        for (const TPupil &pupil : std::as_const(w.Graduates.Pupils))
            list->addItem(pupil.FIO);
    }
    if (list->count() > 0) {
        list->setCurrentRow(0);  // the list's selection handler draws the page
        return;
    }
    // Nothing to select: the page is drawn for no graduate.
    w.layoutCommands->ClearSelection();
    w.DrawCurrentPage();
}

void ImportController::closeImport()
{
    QuitExcel();
    w.ShowWaitPanel(false, QString());
    w.StopRequested = false;
    w.UpdateCaption();
    QApplication::restoreOverrideCursor();
}

void ImportController::checkGraduates()
{
    const QString numbers = CheckAttNumbers(w.Graduates.Pupils, w.menus->mEmptyNumsWarning->isChecked(),
                                            w.menus->mNumsIncreaseWarning->isChecked());
    if (!numbers.isEmpty())
        MessageBox::warning(&w, numbers);
    for (const QString &snils : CheckSnils(w.Graduates.Pupils))
        MessageBox::warning(&w, snils);
}

// ---------------------------------------------------------------------------------------------
// Grade-sheet template

void ImportController::btnOpenTemplateClick()
{
    const QString path = templateFileName();
    if (!QFileInfo(path).isFile()) {
        MessageBox::error(&w, QStringLiteral("Файл шаблона не найден!"));
        return;
    }
    // The desktop's program for the type makes a new workbook of the template; nothing is
    // kept of it here.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MessageBox::error(&w, QStringLiteral("Не удалось открыть шаблон!"));
}

// ---------------------------------------------------------------------------------------------
// Mark words

void ImportController::acMarkNamesExecute()
{
    const bool show = w.commands->acMarkNames->isChecked();
    if (show) {
        markNames->showWords(w.MarkNames, w.sCreditedAlias);
        w.MarkNamesPanel->show();
        w.MarkNamesPanel->raise();
        markNames->edMarkNames5->setFocus();
    } else {
        w.MarkNamesPanel->hide();
    }
}

void ImportController::btnMarkNamesOKClick()
{
    w.MarkNames = markNames->markNames();
    w.sCreditedAlias = markNames->creditedAlias();
    w.commands->acMarkNames->setChecked(false);
    w.MarkNamesPanel->hide();
    w.DrawCurrentPage();
}

void ImportController::btnCancelMarkNamesClick()
{
    w.commands->acMarkNames->setChecked(false);
    w.MarkNamesPanel->hide();
}

// ---------------------------------------------------------------------------------------------
// The 12-point translation and the duplicate flag go together: the translation turns the
// flag on, and turning the flag off turns the translation off.

void ImportController::cbAuto12To5Click()
{
    QCheckBox *dublicat = w.sPageControl1->cbDublicat;
    if (w.sPageControl1->cbAuto12To5->isChecked() && !dublicat->isChecked()) {
        dublicat->setChecked(true);  // its handler redraws
        return;
    }
    if (!waitPanelShown())
        w.DrawCurrentPage();
}

void ImportController::cbDublicatClick()
{
    showDublicatState();
    QCheckBox *auto12To5 = w.sPageControl1->cbAuto12To5;
    if (!w.sPageControl1->cbDublicat->isChecked() && auto12To5->isChecked()) {
        auto12To5->setChecked(false);  // its handler redraws
        return;
    }
    w.sPageControl1->cbDublicat->update();
    if (!waitPanelShown())
        w.DrawCurrentPage();
}

void ImportController::showDublicatState()
{
    QCheckBox *box = w.sPageControl1->cbDublicat;
    // Only the colour and the weight are set; unchecked, the box inherits both again.
    QPalette palette;
    QFont font;
    if (box->isChecked()) {
        palette.setColor(QPalette::WindowText, Qt::red);
        font.setBold(true);
    }
    box->setPalette(palette);
    box->setFont(font);
}

bool ImportController::waitPanelShown() const
{
    return !w.waitPanel->isHidden();
}

} // namespace blankomat
