/*
 * Downloads a URL into a file through one call that blocks its caller. HttpGetToFile opens a
 * QSaveFile, sends the request and runs a local event loop, in which redirect and readyRead events
 * reach lambdas and receive(). On its first call, receive runs begin to check the status and
 * announced length, then checks each chunk against the limits before writing it. fail keeps the
 * first reason and aborts the reply. completed decides success from the transfer's state, and only
 * then is the save file committed. m_reply marks the running request for abort() and isBusy().
 */
#include "update/HttpClient.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>

namespace blankomat {

// The state of one request. It lives on HttpGetToFile's stack and the loop's lambdas reach it by
// reference, so it exists only while that call runs.
struct HttpClient::Transfer
{
    QNetworkReply *reply = nullptr;
    QSaveFile *file = nullptr;
    // -1 means no limit for maxBytes and an unknown length for expected.
    qint64 maxBytes = -1;
    qint64 expected = -1;
    qint64 received = 0;
    qint64 discarded = 0;  // bytes of an error page
    bool started = false;
    bool failed = false;
};

namespace {
// The most error-page bytes that are read and dropped before the reply is aborted.
constexpr qint64 MaxErrorPageBytes = 64 * 1024;

QNetworkRequest requestFor(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // An unencoded body makes the received byte count comparable with Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // With this policy each redirect waits for redirectAllowed, which HttpGetToFile's handler
    // emits only for a target with the same scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(HttpClient::MaxRedirects);
    // The request times out once no data has moved for timeoutMs.
    request.setTransferTimeout(timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    return request;
}

int statusOf(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
} // namespace

HttpClient::HttpClient(QObject *parent)
    : QObject(parent)
{
}

HttpClient::~HttpClient()
{
    abort();
}

void HttpClient::abort()
{
    // m_reply is null when idle, so abort() then does nothing.
    if (m_reply)
        m_reply->abort();
}

void HttpClient::fail(Transfer &transfer, const QString &why)
{
    // Only the first reason is kept, so a later failure cannot overwrite the original cause.
    if (!transfer.failed) {
        transfer.failed = true;
        m_error = why;
    }
    transfer.reply->abort();
}

bool HttpClient::begin(Transfer &transfer)
{
    // begin runs on every receive; after the first success it returns at once.
    if (transfer.started)
        return true;
    const int status = statusOf(transfer.reply);
    if (status != 200) {
        // Qt reports the status as an error once the (small) error page has arrived; aborting
        // before that would clash with it. receive() drops the page.
        transfer.failed = true;
        m_error = QStringLiteral("HTTP status %1").arg(status);
        return false;
    }
    bool known = false;
    const qint64 announced = transfer.reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // A missing, unparsable or negative Content-Length counts as unknown (-1).
    transfer.expected = known && announced >= 0 ? announced : -1;
    // An announced size above the limit fails before any body byte is written.
    if (transfer.maxBytes >= 0 && transfer.expected > transfer.maxBytes) {
        fail(transfer, QStringLiteral("announced %1 bytes, more than %2").arg(transfer.expected).arg(transfer.maxBytes));
        return false;
    }
    transfer.started = true;
    emit transferStarted(transfer.expected);
    return true;
}

void HttpClient::receive(Transfer &transfer)
{
    // A failed transfer, or one without a 200 status, only has its body drained and counted, never
    // written to the file.
    if (transfer.failed || !begin(transfer)) {
        if (!transfer.reply->isOpen())
            return;  // aborted
        transfer.discarded += transfer.reply->readAll().size();
        if (transfer.discarded > MaxErrorPageBytes)
            transfer.reply->abort();
        return;
    }
    const QByteArray chunk = transfer.reply->readAll();
    if (chunk.isEmpty())
        return;
    transfer.received += chunk.size();
    // Example: with 1000 bytes announced, chunks of 600 and 500 reach 1100, so the transfer fails
    // and the second chunk is never written.
    if (transfer.expected >= 0 && transfer.received > transfer.expected) {
        fail(transfer, QStringLiteral("body longer than the announced %1 bytes").arg(transfer.expected));
        return;
    }
    if (transfer.maxBytes >= 0 && transfer.received > transfer.maxBytes) {
        fail(transfer, QStringLiteral("body longer than %1 bytes").arg(transfer.maxBytes));
        return;
    }
    // A short write counts as a failure, reported with the file's own error text.
    if (transfer.file->write(chunk) != chunk.size()) {
        fail(transfer, transfer.file->errorString());
        return;
    }
    // Progress is reported only after the chunk has been written.
    emit progress(transfer.received, transfer.expected);
}

bool HttpClient::completed(const Transfer &transfer) const
{
    // Success needs a 200 start, no error, and exactly the announced byte count when a length was
    // given.
    return !transfer.failed && transfer.reply->isFinished() && transfer.reply->error() == QNetworkReply::NoError
        && transfer.started && (transfer.expected < 0 || transfer.received == transfer.expected);
}

bool HttpClient::HttpGetToFile(const QUrl &url, const QString &fileName, qint64 maxBytes)
{
    // Only one request can run at a time, because it is tracked through the single m_reply.
    if (isBusy()) {
        m_error = QStringLiteral("another request is running");
        return false;
    }
    m_error.clear();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }

    Transfer transfer;
    transfer.file = &file;
    transfer.maxBytes = maxBytes;
    transfer.reply = m_manager.get(requestFor(url, m_timeoutMs));
    // Being a QPointer, m_reply becomes null if the reply is deleted elsewhere.
    m_reply = transfer.reply;
    const QString scheme = url.scheme().toLower();

    QEventLoop loop;
    // The lambdas capture transfer and scheme by reference. That holds because the loop ends
    // before this function returns.
    connect(transfer.reply, &QNetworkReply::redirected, &loop, [&](const QUrl &target) {
        if (target.scheme().toLower() == scheme)
            emit transfer.reply->redirectAllowed();
        else
            fail(transfer, QStringLiteral("redirect to %1 refused").arg(target.toString()));
    });
    connect(transfer.reply, &QNetworkReply::readyRead, &loop, [&] { receive(transfer); });
    connect(transfer.reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would never emit finished into the loop, so exec is
    // skipped.
    if (!transfer.reply->isFinished())
        loop.exec();

    // The application may end every event loop (quit) while the request still runs.
    if (!transfer.reply->isFinished())
        fail(transfer, QStringLiteral("interrupted"));
    else if (transfer.reply->error() == QNetworkReply::NoError)
        receive(transfer);  // whatever arrived with the end, and the start of an empty body
    // A reason already recorded takes precedence; otherwise a network error comes next, then a
    // short body.
    if (!transfer.failed && transfer.reply->error() != QNetworkReply::NoError)
        m_error = transfer.reply->errorString();
    else if (!transfer.failed && transfer.expected >= 0 && transfer.received != transfer.expected)
        m_error = QStringLiteral("body cut short at %1 of %2 bytes").arg(transfer.received).arg(transfer.expected);

    // The temporary file is committed only after completed; cancelWriting discards it, and the
    // existing target is left as it was.
    const bool ok = completed(transfer) && file.commit();
    if (!ok) {
        file.cancelWriting();
        if (m_error.isEmpty())
            m_error = file.errorString();
    }
    // transferEnded is emitted only when transferStarted was.
    if (transfer.started)
        emit transferEnded();
    // The reply is deleted later because it may still be delivering signals. Clearing m_reply
    // makes isBusy false again.
    transfer.reply->deleteLater();
    m_reply.clear();
    return ok;
}

} // namespace blankomat
