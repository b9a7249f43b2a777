/*
 * Tests the blocking HTTP download client against two local HTTPS servers started once for the
 * whole run: one whose certificate this process trusts and one whose certificate it does not. Each
 * test calls HttpGetToFile on a fresh client, with the target in a fresh temporary folder. It then
 * checks the return value, the error text and, through checkFolder, that the folder holds the
 * complete file, the user's earlier file, or nothing. Lambdas connected to transferStarted and
 * progress record the announced size and the rising byte count, and can abort mid-transfer. The
 * servers' misbehaving path prefixes (/drop, /trickle, /stall, /nolength, /redirect ...) drive the
 * edge cases.
 */
#include "SiteServer.h"

#include "update/HttpClient.h"
#include "update/UpdateList.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace blankomat;

namespace {
// 307,217 bytes of a pattern in which any moved, lost or repeated byte shows; both servers serve
// it as setup.bin.
const QByteArray Installer = patternBytes(300 * 1024 + 17);
// Written at the target before a download; every failing row with an existing file expects to find
// exactly these bytes afterwards.
const QByteArray OldFile("a file the user already had here");
} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

private:
    // Certificates of the two servers; only the first joins the trusted set in initTestCase, so
    // the second server's certificate fails verification.
    QTemporaryDir m_certs;
    QTemporaryDir m_untrustedCerts;
    std::unique_ptr<SiteServer> m_site;
    std::unique_ptr<SiteServer> m_untrusted;

    QUrl urlFor(const QString &server, const QString &path) const
    {
        if (server == "refused")
            return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(closedPort()).arg(path));
        return (server == "untrusted" ? m_untrusted : m_site)->url(path);
    }

    // The folder holds exactly the expected file (or nothing): no temporary file stays.
    static void checkFolder(const QTemporaryDir &dir, const QString &name, const QByteArray &content, bool present)
    {
        // Hidden files are listed too, so a leftover partial or temporary file under a dot name
        // makes the comparison fail.
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(entries, present ? QStringList{name} : QStringList{});
        if (present) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == content, "file content differs");
        }
    }

private slots:
    void initTestCase()
    {
        // Without python3 or openssl no server can run, so the whole case is skipped instead of
        // failed.
        if (const QString tool = SiteServer::missingTool(); !tool.isEmpty())
            QSKIP(qPrintable(tool + " is needed to run a local HTTPS server"));
        QVERIFY(SiteServer::makeCertificate(m_certs.path()));
        QVERIFY(SiteServer::makeCertificate(m_untrustedCerts.path()));
        // Only the first certificate is added to the process-wide default TLS configuration; the
        // second stays unknown to every client.
        SiteServer::trust(m_certs.path());
        m_site = std::make_unique<SiteServer>();
        QVERIFY(m_site->start(SiteServer::Https, m_certs.path()));
        m_untrusted = std::make_unique<SiteServer>();
        QVERIFY(m_untrusted->start(SiteServer::Https, m_untrustedCerts.path()));
        // Both servers hold the same installer, so the untrusted row differs from a good download
        // only in its certificate.
        for (SiteServer *server : {m_site.get(), m_untrusted.get()})
            server->put("setup.bin", Installer);
    }

    void download_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("existing");  // a file is already at the target
        QTest::addColumn<QString>("failure");  // part of the reason given; empty: the download succeeds
        // A row with a failure expects false and that text somewhere in errorString. With existing
        // set it also expects the old file to survive untouched; without it, an empty folder.
        QTest::newRow("whole file") << "site" << "/setup.bin" << false << "";
        QTest::newRow("whole file over an old one") << "site" << "/setup.bin" << true << "";
        QTest::newRow("no length announced") << "site" << "/nolength/setup.bin" << false << "";
        QTest::newRow("redirect within https") << "site" << "/redirect/setup.bin" << false << "";
        QTest::newRow("dropped connection") << "site" << "/drop/setup.bin" << false << "closed";
        QTest::newRow("dropped connection, old file") << "site" << "/drop/setup.bin" << true << "closed";
        QTest::newRow("body longer than announced") << "site" << "/longer/setup.bin" << true << "longer than the announced";
        QTest::newRow("404") << "site" << "/missing.bin" << true << "404";
        QTest::newRow("redirect to http") << "site" << "/redirect-http/setup.bin" << true << "redirect to http:";
        QTest::newRow("untrusted certificate") << "untrusted" << "/setup.bin" << true << "self-signed";
        QTest::newRow("connection refused") << "refused" << "/setup.bin" << true << "refused";
    }

    void download()
    {
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(bool, existing);
        QFETCH(QString, failure);
        const bool ok = failure.isEmpty();
        QTemporaryDir target;
        const QString fileName = target.filePath("setup.bin");
        if (existing) {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(OldFile);
        }
        HttpClient client;
        // The call returns only once the transfer has ended, so every check below sees its final
        // state.
        QCOMPARE(client.HttpGetToFile(urlFor(server, path), fileName), ok);
        QVERIFY2(ok ? client.errorString().isEmpty() : client.errorString().contains(failure),
                 qPrintable(client.errorString()));
        // Success leaves exactly the installer; failure leaves the old file where there was one
        // and nothing otherwise, and in neither case a partial file.
        checkFolder(target, "setup.bin", ok ? Installer : OldFile, ok || existing);
        QVERIFY(!client.isBusy());
    }

    void requestHeaders()
    {
        HttpClient client;
        QTemporaryDir target;
        QVERIFY(client.HttpGetToFile(m_site->url("/setup.bin"), target.filePath("x")));
        const QStringList requests = m_site->requests();
        QVERIFY(!requests.isEmpty());
        // The request log's last line must carry the path, the fixed Accept value and the fixed
        // User-Agent, separated by tabs.
        QCOMPARE(requests.last(), QStringLiteral("/setup.bin\ttext/html, */*\tMozilla/3.0 (compatible; Indy Library)"));
    }

    // A stop while the server trickles: the request ends at once and leaves nothing.
    void stopMidway_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("old file kept") << true;
    }

    void stopMidway()
    {
        QFETCH(bool, existing);
        QTemporaryDir target;
        const QString fileName = target.filePath("setup.bin");
        if (existing) {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(OldFile);
        }
        HttpClient client;
        qint64 expected = 0;
        qint64 lastSeen = 0;
        connect(&client, &HttpClient::transferStarted, this, [&](qint64 bytes) { expected = bytes; });
        connect(&client, &HttpClient::progress, this, [&](qint64 received, qint64) {
            lastSeen = received;
            // Aborting from inside the progress slot, once 65,536 bytes have arrived, must end the
            // HttpGetToFile call still running further up the stack.
            if (received >= 64 * 1024)
                client.abort();
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!client.HttpGetToFile(m_site->url("/trickle/setup.bin"), fileName));
        QCOMPARE(expected, qint64(Installer.size()));
        // The last progress seen lies between the stop threshold and the full 307,217 bytes, so
        // the stop came mid-transfer.
        QVERIFY(lastSeen >= 64 * 1024 && lastSeen < Installer.size());
        QVERIFY2(clock.elapsed() < 3000, "the trickle went on after the stop");  // the whole trickle takes 3.8 s
        // After a stop the folder is as before: the old file kept, or nothing.
        checkFolder(target, "setup.bin", OldFile, existing);
    }

    void progressCountsUp()
    {
        HttpClient client;
        QList<qint64> seen;
        qint64 expected = 0;
        connect(&client, &HttpClient::transferStarted, this, [&](qint64 bytes) { expected = bytes; });
        connect(&client, &HttpClient::progress, this, [&](qint64 received, qint64 total) {
            // Every progress signal carries the full announced size as its total, even while the
            // server trickles.
            QCOMPARE(total, qint64(Installer.size()));
            seen << received;
        });
        QTemporaryDir target;
        QVERIFY(client.HttpGetToFile(m_site->url("/trickle/setup.bin"), target.filePath("s")));
        QCOMPARE(expected, qint64(Installer.size()));
        // More than ten signals, in non-decreasing order and ending at the full size, show
        // progress reported piece by piece up to completion.
        QVERIFY(seen.size() > 10);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), qint64(Installer.size()));
    }

    // The update list is read only up to 64 KB, whether or not the server says how long it is.
    void sizeCap_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("ok");
        // UpdateList::MaxBytes, passed as the third argument, caps the body. A body of exactly
        // that size is accepted; one byte more is refused whether the server announced the length
        // or not (the /nolength prefix).
        QTest::newRow("64 KB exactly") << int(UpdateList::MaxBytes) << "" << true;
        QTest::newRow("one byte over, announced") << int(UpdateList::MaxBytes) + 1 << "" << false;
        QTest::newRow("one byte over, unannounced") << int(UpdateList::MaxBytes) + 1 << "/nolength" << false;
        QTest::newRow("1 MB unannounced") << 1024 * 1024 << "/nolength" << false;
    }

    void sizeCap()
    {
        QFETCH(int, size);
        QFETCH(QString, prefix);
        QFETCH(bool, ok);
        m_site->put("list.ini", QByteArray(size, 'x'));
        QTemporaryDir target;
        HttpClient client;
        QCOMPARE(client.HttpGetToFile(m_site->url(prefix + "/list.ini"), target.filePath("list.ini"), UpdateList::MaxBytes),
                 ok);
        // A refused list leaves no file behind, not even the bytes read before the cap.
        checkFolder(target, "list.ini", QByteArray(size, 'x'), ok);
    }

    // A server that accepts and then says nothing cannot hold the caller longer than the timeout.
    void stallingServer()
    {
        HttpClient client;
        // With a one-second timeout the call must fail after at least 900 ms, allowing for timer
        // slack, and well before ten seconds.
        client.setTimeout(1000);
        QTemporaryDir target;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!client.HttpGetToFile(m_site->url("/stall/setup.bin"), target.filePath("s")));
        QVERIFY2(clock.elapsed() >= 900 && clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        checkFolder(target, "s", QByteArray(), false);
    }

    // While one request runs, the caller's events go on: a timer fires meanwhile.
    void eventsRunMeanwhile()
    {
        HttpClient client;
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        // Ticking every 50 ms, more than 20 ticks during the call means the caller's event loop
        // ran for over a second while the download went on.
        timer.start(50);
        QTemporaryDir target;
        QVERIFY(client.HttpGetToFile(m_site->url("/trickle/setup.bin"), target.filePath("s")));
        QVERIFY(ticks > 20);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
