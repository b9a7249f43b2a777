/*
 * Tests the update logic that needs no network: comparison of version strings, reading of the
 * update list, the speed and time-left line of the wait panel, and the site addresses built from
 * an optional environment override. Each test is either data-driven or a direct call to a static
 * function, so none needs a window or a server.
 */
#include "update/DownloadProgress.h"
#include "update/SiteAddress.h"
#include "update/UpdateList.h"
#include "update/VersionNumber.h"

#include <QUrlQuery>
#include <QtTest>

using namespace blankomat;

class TestUpdateLogic : public QObject
{
    Q_OBJECT

private slots:
    void versionComparison_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("newer");
        QTest::newRow("last part up") << "3.4.1.1" << true;
        QTest::newRow("two parts, minor up") << "3.5" << true;
        QTest::newRow("same") << "3.4.1.0" << false;
        QTest::newRow("same, three parts") << "3.4.1" << false;
        QTest::newRow("older") << "3.4.0.9" << false;
        QTest::newRow("3.10 is newer than 3.4") << "3.10.0.0" << true;
        QTest::newRow("4") << "4" << true;
        QTest::newRow("blanks around") << " 3.4.2.0 " << true;
        QTest::newRow("leading zeros") << "3.04.2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("suffix") << "3.4.2-beta" << false;
        QTest::newRow("empty part") << "3..5" << false;
        QTest::newRow("letters") << "next" << false;
        QTest::newRow("too long a part") << "3.99999999999" << false;
        QTest::newRow("trailing dot") << "3.5." << false;
    }

    void versionComparison()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, newer);
        QCOMPARE(VersionNumber::isNewer(candidate, QStringLiteral("3.4.1.0")), newer);
    }

    void updateList_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("importance");
        // Section and key names match in any case. SetupFileName is offered when LastVersion is
        // newer than 3.4.1.0. Nothing is offered when either key is missing, the section differs,
        // the name holds a slash or backslash, or the bytes are not INI text.
        QTest::newRow("newer") << QByteArray("[Blankomat]\r\nLastVersion=3.4.2.0\r\nImportance=Critical\r\n"
                                             "SetupFileName=setup-3.4.2.exe\r\n")
                               << "setup-3.4.2.exe" << "Critical";
        QTest::newRow("key names in any case") << QByteArray("[BLANKOMAT]\nlastversion=3.5\nsetupfilename=s.exe\n")
                                               << "s.exe" << "";
        QTest::newRow("no LastVersion") << QByteArray("[Blankomat]\nSetupFileName=s.exe\n") << "" << "";
        QTest::newRow("no SetupFileName") << QByteArray("[Blankomat]\nLastVersion=9.0\n") << "" << "";
        QTest::newRow("other section") << QByteArray("[Other]\nLastVersion=9.0\nSetupFileName=s.exe\n") << "" << "";
        QTest::newRow("name with a folder") << QByteArray("[Blankomat]\nLastVersion=9.0\nSetupFileName=../s.exe\n")
                                            << "" << "";
        QTest::newRow("name with a backslash") << QByteArray("[Blankomat]\nLastVersion=9.0\nSetupFileName=a\\s.exe\n")
                                               << "" << "";
        QTest::newRow("not an INI text") << QByteArray("<html>moved</html>") << "" << "";
    }

    void updateList()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, offered);
        QFETCH(QString, importance);
        const UpdateList list = UpdateList::fromBytes(text);
        QCOMPARE(list.offerFor(QStringLiteral("3.4.1.0")), offered);
        // Importance is checked only where something is offered; it is empty when the list has no
        // such key.
        if (!offered.isEmpty())
            QCOMPARE(list.Importance, importance);
    }

    // The running mean of the overall speed and the time left, as the wait panel shows them.
    void progressLine_data()
    {
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QList<qint64>>("events");  // received bytes, elapsed ms, ...
        QTest::addColumn<QString>("line");
        // The expected lines fit a mean that moves halfway from its previous value, starting at
        // zero, toward the newest overall speed. 512 KB in 1 s is 512 KB/s, giving a mean of 256.
        // 1024 KB in 2 s is again 512 KB/s, giving (256 + 512) / 2 = 384.
        QTest::newRow("512 KB after 1 s") << qint64(-1) << QList<qint64>{512 * 1024, 1000}
                                          << "Средняя скорость 256,0 КБ/с";
        QTest::newRow("then 1024 KB at 2 s") << qint64(-1) << QList<qint64>{512 * 1024, 1000, 1024 * 1024, 2000}
                                             << "Средняя скорость 384,0 КБ/с";
        // 10,000 KB in 50 s is 200 KB/s, a mean of 100. The 10,000 KB still missing take 100 s,
        // shown as 0:1:40 with each field two wide and padded with a space.
        QTest::newRow("100 s left") << qint64(20480000) << QList<qint64>{10240000, 50000}
                                    << "Средняя скорость 100,0 КБ/с; Осталось  0: 1:40";
        // At zero elapsed milliseconds the speed counts as zero, and with no speed no time left is
        // shown.
        QTest::newRow("no time yet") << qint64(20480000) << QList<qint64>{4096, 0} << "Средняя скорость 0,0 КБ/с";
        QTest::newRow("size unknown: no time left shown") << qint64(-1) << QList<qint64>{10240000, 50000}
                                                          << "Средняя скорость 100,0 КБ/с";
        // 4 GB at 1 KB/s: more than 16 bits of seconds, and no thousands separator.
        QTest::newRow("long wait") << qint64(4) * 1024 * 1024 * 1024 << QList<qint64>{2048, 1000}
                                   << "Средняя скорость 1,0 КБ/с; Осталось 1165: 5: 2";
        // 4000 MB in one second is 4,096,000 KB/s, halved by the mean to 2,048,000. In the row
        // above, 2 KB in 1 s gives a mean of 1 KB/s, so the remaining 4,194,302 KB take 4,194,302
        // s, which is 1165 h 5 min 2 s.
        QTest::newRow("fast") << qint64(-1) << QList<qint64>{qint64(4000) * 1024 * 1024, 1000}
                              << "Средняя скорость 2048000,0 КБ/с";
    }

    void progressLine()
    {
        QFETCH(qint64, expected);
        QFETCH(QList<qint64>, events);
        QFETCH(QString, line);
        // A fixed Russian locale makes the decimal comma independent of the machine running the
        // test.
        DownloadProgress progress(QLocale(QLocale::Russian, QLocale::Russia));
        progress.begin(expected);
        QString shown;
        // Events come in pairs of received bytes and elapsed milliseconds; only the line returned
        // for the last pair is compared.
        for (qsizetype i = 0; i + 1 < events.size(); i += 2)
            shown = progress.update(events[i], events[i + 1]);
        QCOMPARE(shown, line);
    }

    void remainingFields()
    {
        // Hours, minutes and seconds each take two characters, padded with a space: 45,245 s is
        // 12:34: 5, and 70,000 s is 19 h 26 min 40 s.
        QCOMPARE(DownloadProgress::remainingText(100), QStringLiteral("Осталось  0: 1:40"));
        QCOMPARE(DownloadProgress::remainingText(3600 * 12 + 60 * 34 + 5), QStringLiteral("Осталось 12:34: 5"));
        QCOMPARE(DownloadProgress::remainingText(70000), QStringLiteral("Осталось 19:26:40"));
    }

    void siteAddress_data()
    {
        QTest::addColumn<QString>("overridden");
        QTest::addColumn<QString>("base");
        const QString builtIn = QStringLiteral("https://blankomat.example");
        // Without an override the built-in address is used. An https override is taken with its
        // trailing slash dropped. http is taken only for loopback hosts (any 127.x.x.x, ::1,
        // localhost). Any other scheme, a missing host or a value without a scheme falls back to
        // the built-in address.
        QTest::newRow("none") << "" << builtIn;
        QTest::newRow("https") << "https://mirror.example/site/" << "https://mirror.example/site";
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080";
        QTest::newRow("http on 127.1.2.3") << "http://127.1.2.3:8080/" << "http://127.1.2.3:8080";
        QTest::newRow("http on ::1") << "http://[::1]:8080" << "http://[::1]:8080";
        QTest::newRow("http on localhost") << "http://localhost:8080" << "http://localhost:8080";
        QTest::newRow("http elsewhere") << "http://mirror.example" << builtIn;
        QTest::newRow("http on a private address") << "http://192.168.0.1" << builtIn;
        QTest::newRow("ftp") << "ftp://127.0.0.1" << builtIn;
        QTest::newRow("no host") << "https:///x" << builtIn;
        QTest::newRow("not a URL") << "127.0.0.1:8080" << builtIn;
    }

    void siteAddress()
    {
        QFETCH(QString, overridden);
        QFETCH(QString, base);
        // The rows rely on the override being read on each call, since it changes between rows; it
        // is removed at the end so later tests see the built-in address.
        qputenv("BLANKOMAT_SITE_URL", overridden.toUtf8());
        QCOMPARE(SiteAddress::base().toString(), base);
        QCOMPARE(SiteAddress::updateList().toString(), base + "/last_versions.ini");
        QCOMPARE(SiteAddress::help().toString(), base + "/all-help");
        // The installer name is percent-encoded in the download address, a space becoming %20.
        QCOMPARE(SiteAddress::download("setup 3.5.exe").toString(QUrl::FullyEncoded),
                 QUrl(base).toString(QUrl::FullyEncoded) + "/downloads/setup%203.5.exe");
        qunsetenv("BLANKOMAT_SITE_URL");
    }

    void supportMail()
    {
        const QUrl mail = SiteAddress::supportMail();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), SiteAddress::supportEmail());
        QVERIFY(SiteAddress::supportEmail().contains(u'@'));
        // The mail link carries the support address as its path and the program's name, in
        // Cyrillic, as the decoded subject.
        QCOMPARE(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Бланкомат"));
    }
};

QTEST_GUILESS_MAIN(TestUpdateLogic)
#include "tst_updatelogic.moc"
