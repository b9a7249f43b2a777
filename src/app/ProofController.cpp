/*
 * Runs the window's proof PDF command: page choice, save dialog, writing, then opening the file.
 * WriteProof drives ProofPdf with a progress callback that processes window events, which is why
 * m_running guards both entry points. Cursor, wait panel, stop flag and running state are restored
 * after the write, whether it succeeds, is stopped or fails.
 */
#include "app/ProofController.h"

#include "app/BlankUnderlay.h"
#include "app/CommandTable.h"
#include "app/LayoutCommands.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "app/PreviewController.h"
#include "app/ProofPagesDialog.h"
#include "app/QrElementOutput.h"
#include "app/WaitPanel.h"
#include "print/PrintError.h"
#include "print/ProofPdf.h"
#include "render/PageContent.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QUrl>

namespace blankomat {

const QString ProofController::SaveDialogCaption = QStringLiteral("Сохранить пробный PDF");

ProofController::ProofController(TMainF &window)
    : QObject(&window)
    , w(window)
{
    connect(w.commands->acProofPdf, &QAction::triggered, this, &ProofController::acProofPdfExecute);
}

void ProofController::acProofPdfExecute()
{
    // A second start from events processed during a proof is ignored.
    if (m_running)
        return;
    ProofPagesDialog choice(&w);
    if (choice.exec() != QDialog::Accepted)
        return;
    const QString target = chooseTarget();
    if (target.isEmpty())
        return;
    if (WriteProof(target, choice.pages(), choice.withBlank()))
        OpenURL(&w, QUrl::fromLocalFile(target));
}

// Proposed beside the imported grade sheet, named after it.
QString ProofController::chooseTarget()
{
    QFileDialog dialog(&w, SaveDialogCaption);
    dialog.setObjectName(QStringLiteral("ProofSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Файлы PDF (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // With no imported sheet the dialog keeps its default folder and proposes no name.
    // "grades.xlsx" gives "grades - пробный.pdf" beside it, and "a.b.xlsx" gives "a.b -
    // пробный.pdf".
    if (!w.ImportedFileName.isEmpty()) {
        const QFileInfo sheet(w.ImportedFileName);
        dialog.setDirectory(sheet.absolutePath());
        dialog.selectFile(sheet.completeBaseName() + QStringLiteral(" - пробный.pdf"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool ProofController::WriteProof(const QString &fileName, const QList<TPart> &pages, bool withBlank)
{
    // The proof lets window messages run between its pages; a second one started from there
    // would share the wait panel and the stop flag.
    if (m_running)
        return false;
    m_running = true;
    // Cleared first, so an earlier stop press does not end this proof.
    w.StopRequested = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    w.ShowWaitPanel(true, QStringLiteral("Пробный PDF..."));
    QProgressBar *bar = w.waitPanel->sProgressBar;
    // Called by the proof per page. It updates the bar and label and processes events so the stop
    // button works, and returns false once a stop was asked for.
    const auto progress = [this, bar](int written, int total) {
        bar->setRange(0, total);
        bar->setValue(written);
        w.waitPanel->lblWaitStatus->setText(QStringLiteral("Пробный PDF: страница %1 из %2").arg(written).arg(total));
        QCoreApplication::processEvents();
        return !w.StopRequested;
    };

    ProofPdf proof(w.Drawing, w.Fonts, w.preview->pageLayout(), &w.preview->qrOutput());
    bool written = false;
    QString failure;
    try {
        ProofPdf::Request request{fileName, pages, withBlank, {}};
        if (withBlank)
            request.scans = w.layoutCommands->underlay()->placedScans();
        written = proof.write(request, w.preview->pageContent(), w.Graduates.Pupils, progress)
                  == ProofPdf::Outcome::Written;
    } catch (const PrintError &error) {
        failure = error.message();
    }
    // The QR output's error left from the proof is taken and dropped.
    w.preview->qrOutput().takeError();
    // The clean-up runs on every path, since a PrintError is caught above.
    w.ShowWaitPanel(false, QString());
    w.StopRequested = false;
    QApplication::restoreOverrideCursor();
    m_running = false;
    // The QR element shows the selected graduate's code again.
    w.DrawCurrentPage();
    // The failure is shown only after the wait panel and cursor are back to normal.
    if (!failure.isEmpty())
        MessageBox::error(&w, failure);
    return written;
}

} // namespace blankomat
