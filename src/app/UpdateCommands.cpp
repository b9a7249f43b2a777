/*
 * Runs the update commands: checking the update list, offering a newer version, asking where to
 * save it and downloading the installer with progress on the wait panel. m_checking and
 * m_downloading keep a check and a download from overlapping or restarting each other. The HTTP
 * client's progress signals drive the bar and the detail label only while a download runs. A stop
 * sets the window's StopRequested flag and aborts the request, and DownloadUpdate() reads that
 * flag after the transfer returns.
 */
#include "app/UpdateCommands.h"

#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/Ribbon.h"
#include "app/WaitPanel.h"
#include "update/SiteAddress.h"
#include "update/UpdateCheck.h"
#include "util/AppInfo.h"
#include "util/AppPaths.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>

namespace blankomat {

namespace {
// The bar counts tenths of a per cent, so any size fits its int range.
constexpr int BarSteps = 1000;

const QString CriticalQuestion = QStringLiteral(
    "Доступны ВАЖНЫЕ ОБНОВЛЕНИЯ программы!\rДля корректного заполнения аттестатов КРАЙНЕ НЕОБХОДИМО обновить версию!\r\rСкачать?");
const QString OrdinaryQuestion = QStringLiteral("Доступны обновления программы!\rРекомендуется обновить версию!\r\rСкачать?");
} // namespace

UpdateCommands::UpdateCommands(TMainF &window)
    : QObject(&window)
    , w(window)
{
    connect(w.commands->acCheckUpdate, &QAction::triggered, this, [this] { CheckForUpdate(false); });
    connect(w.waitPanel, &WaitPanel::stopClicked, this, &UpdateCommands::stopClicked);
    connect(&m_http, &HttpClient::transferStarted, this, &UpdateCommands::IdHTTP1WorkBegin);
    connect(&m_http, &HttpClient::progress, this, &UpdateCommands::IdHTTP1Work);
    connect(&m_http, &HttpClient::transferEnded, this, &UpdateCommands::IdHTTP1WorkEnd);
}

QString UpdateCommands::localListCopy()
{
    return AppPaths::AppDataDir() + QStringLiteral("last_versions.ini");
}

void UpdateCommands::CheckForUpdate(bool Silent)
{
    // The guard also catches calls that arrive while the processEvents() below is running, because
    // m_checking is already set by then.
    if (m_checking || m_downloading)
        return;
    m_checking = true;
    // Pending events are handled before the check runs, and any check triggered meanwhile is
    // ignored by the guard above.
    QCoreApplication::processEvents();
    const UpdateCheckResult found =
        UpdateCheck::CheckUpdate(m_http, SiteAddress::updateList(), localListCopy(), AppInfo::ProgramVersion);
    m_checking = false;
    switch (found.outcome) {
    case UpdateCheckResult::NothingNewer:
        if (!Silent)
            MessageBox::information(&w, QStringLiteral("Вы используете самую последнюю версию программы"));
        return;
    case UpdateCheckResult::NotFetched:
        if (!Silent)
            MessageBox::error(&w, QStringLiteral("Oops! Не удалось проверить наличие новой версии. (("));
        return;
    case UpdateCheckResult::Newer:
        offer(found);
        return;
    }
}

void UpdateCommands::offer(const UpdateCheckResult &found)
{
    // The Help tab is made current before the question box appears.
    if (w.sPageControl1->currentWidget() != w.sPageControl1->tshHelp)
        w.sPageControl1->setCurrentWidget(w.sPageControl1->tshHelp);
    // A critical result gets the stronger question; No ends the offer with no download.
    if (!MessageBox::askYesNo(&w, found.isCritical() ? CriticalQuestion : OrdinaryQuestion, QMessageBox::Warning))
        return;
    const QString target = askTargetFile(found.SetupFileName);
    if (target.isEmpty())
        return;
    if (DownloadUpdate(SiteAddress::download(found.SetupFileName), target))
        MessageBox::information(&w, QStringLiteral("Новая версия программы загружена.\r\r"
                                                   "Выйдите из программы и запустите скачанный инсталлятор."));
}

QString UpdateCommands::askTargetFile(const QString &proposedName)
{
    // The user's download folder is proposed, or the home folder when the system gives none or it
    // does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(&w, QString(), folder, QStringLiteral("Все файлы (*)"));
    dialog.setObjectName(QStringLiteral("SaveDlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposedName);
    // A cancelled dialog gives an empty name, which makes offer() stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool UpdateCommands::DownloadUpdate(const QUrl &URL, const QString &FileName)
{
    if (m_downloading || m_checking)
        return false;
    m_downloading = true;
    // Clearing the flag first keeps an earlier stop from counting against this download.
    w.StopRequested = false;
    w.ShowWaitPanel(true, QStringLiteral("Загрузка обновления..."));
    w.waitPanel->lblDownloadDetailes->clear();
    w.waitPanel->lblDownloadDetailes->show();

    const bool ok = m_http.HttpGetToFile(URL, FileName);
    // The flag is read before it is cleared further down; a stopped transfer reports only the
    // stop, never the failure too.
    const bool stopped = w.StopRequested;

    w.waitPanel->lblDownloadDetailes->hide();
    w.ShowWaitPanel(false, QString());
    m_downloading = false;
    w.StopRequested = false;
    if (stopped)
        MessageBox::warning(&w, QStringLiteral("Скачивание остановлено"));
    else if (!ok)
        MessageBox::error(&w, QStringLiteral("Не удалось скачать новую версию программы"));
    return ok && !stopped;
}

// A stop acts at once, even before the first bytes or while the server is silent.
void UpdateCommands::stopClicked()
{
    if (!m_downloading)
        return;
    // The flag tells DownloadUpdate() afterwards that the ending was a stop and not a failure.
    w.StopRequested = true;
    m_http.abort();
}

void UpdateCommands::IdHTTP1WorkBegin(qint64 expectedBytes)
{
    // Progress signals also arrive while the update list is fetched; they are ignored unless a
    // download runs.
    if (!m_downloading)
        return;
    m_progress.begin(expectedBytes);
    m_clock.start();
    // Without a size there is nothing to measure against: the bar stays endless.
    w.waitPanel->sProgressBar->setRange(0, expectedBytes > 0 ? BarSteps : 0);
    w.waitPanel->sProgressBar->setValue(0);
}

void UpdateCommands::IdHTTP1Work(qint64 receivedBytes, qint64 expectedBytes)
{
    if (!m_downloading)
        return;
    w.waitPanel->lblDownloadDetailes->setText(m_progress.update(receivedBytes, m_clock.elapsed()));
    if (expectedBytes > 0)
        w.waitPanel->sProgressBar->setValue(int(receivedBytes * BarSteps / expectedBytes));
}

void UpdateCommands::IdHTTP1WorkEnd()
{
    // When the transfer ends, the progress measure starts over with an unknown size.
    if (m_downloading)
        m_progress.begin(-1);
}

} // namespace blankomat
