#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;
class QSaveFile;

namespace blankomat {

// Plain GETs of the product's web site into files, on the calling (GUI) thread.
//
// Each request carries the headers Accept "text/html, */*" and User-Agent
// "Mozilla/3.0 (compatible; Indy Library)" (and asks for the body unencoded, so its length can
// be checked against what the server announced). TLS certificates are verified against the
// default configuration's CA certificates (the system's trust store). Redirects are followed
// only within the same scheme, at most five times. A request that transfers nothing for
// timeout() milliseconds, connecting included, fails.
class HttpClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr int MaxRedirects = 5;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // GETs url into fileName. The body is streamed into a temporary file beside fileName,
    // which replaces fileName only once the whole body has arrived. Any failure gives false
    // and leaves no file behind and a file already at fileName untouched: connection, TLS,
    // timeout, an HTTP status other than 200, a redirect to another scheme, a body longer than
    // announced or than maxBytes (when maxBytes >= 0), a body cut short, a file error, abort().
    // Runs a local event loop until the request ends, so the window stays responsive and the
    // signals below arrive meanwhile. A call while a request runs fails at once.
    bool HttpGetToFile(const QUrl &url, const QString &fileName, qint64 maxBytes = -1);

    // Ends the running request; its HttpGetToFile returns false.
    void abort();
    bool isBusy() const { return !m_reply.isNull(); }

    int timeout() const { return m_timeoutMs; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Why the last request failed, for diagnostics; empty after a success.
    QString errorString() const { return m_error; }

signals:
    // The server answered 200; expectedBytes is -1 when it gave no length.
    void transferStarted(qint64 expectedBytes);
    void progress(qint64 receivedBytes, qint64 expectedBytes);
    // After transferStarted, once the request has ended either way.
    void transferEnded();

private:
    struct Transfer;
    void receive(Transfer &transfer);
    bool begin(Transfer &transfer);
    void fail(Transfer &transfer, const QString &why);
    bool completed(const Transfer &transfer) const;

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs = DefaultTimeoutMs;
    QString m_error;
};

} // namespace blankomat
