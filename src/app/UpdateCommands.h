#pragma once

#include "update/DownloadProgress.h"
#include "update/HttpClient.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>

namespace blankomat {

struct UpdateCheckResult;
class TMainF;

// The update commands of the window: the check of the product site's update list (by command,
// or once silently after start-up), the offer of a newer version and the download of its
// installer with the wait panel, its progress line and its stop button.
class UpdateCommands : public QObject
{
    Q_OBJECT

public:
    // Connects "Проверить доступные обновления..." and the wait panel's stop button.
    explicit UpdateCommands(TMainF &window);

    // Checks the update list. Silent: says nothing unless there is something to offer (the
    // start-up check). A newer version brings the "Помощь" tab forward and asks whether to
    // download it. A check asked for while one runs is ignored.
    void CheckForUpdate(bool Silent);

    // Downloads the installer into FileName with the wait panel; true when the whole file
    // was written and no stop was asked for. Failures and a stop are reported here; neither
    // leaves a file behind nor touches a file already at FileName.
    bool DownloadUpdate(const QUrl &URL, const QString &FileName);

    // The HTTP client of every request (tests shorten its timeout).
    HttpClient &IdHTTP1() { return m_http; }
    bool Downloading() const { return m_downloading; }

    // Where the local copy of the update list is kept.
    static QString localListCopy();

private:
    void offer(const UpdateCheckResult &found);
    QString askTargetFile(const QString &proposedName);
    void stopClicked();

    // Progress of the running download (ignored while only the update list is fetched).
    void IdHTTP1WorkBegin(qint64 expectedBytes);
    void IdHTTP1Work(qint64 receivedBytes, qint64 expectedBytes);
    void IdHTTP1WorkEnd();

    TMainF &w;
    HttpClient m_http;
    DownloadProgress m_progress;
    QElapsedTimer m_clock;
    bool m_downloading = false;
    bool m_checking = false;
};

} // namespace blankomat
