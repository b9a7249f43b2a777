/*
 * Tests the update check and download as a user meets them in the main window, against local HTTPS
 * servers whose address reaches the program through BLANKOMAT_SITE_URL. One window is made and
 * shown for the whole run, with its start-up timer stopped so that only the tests start checks.
 * Watcher objects catch and answer message boxes and the save dialog, recording texts, icons,
 * titles, names and filters for the checks. check covers the outcomes of a check by command and a
 * silent check, and startupCheck covers the delayed check of a new window. The two download tests
 * follow the offer to the file, and the wait panel through stops and failures.
 */
#include "FileDialogAnswerer.h"
#include "MessageBoxWatcher.h"
#include "SiteServer.h"
#include "WindowFixture.h"

#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/Ribbon.h"
#include "app/UpdateCommands.h"
#include "app/WaitPanel.h"
#include "util/AppPaths.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace blankomat;

namespace {
// The exact texts the window must show: no newer version, check failed, ordinary and critical
// offers, download stopped, download failed and download finished.
const QString Latest = QStringLiteral("Вы используете самую последнюю версию программы");
const QString Oops = QStringLiteral("Oops! Не удалось проверить наличие новой версии. ((");
const QString Ordinary = QStringLiteral("Доступны обновления программы!\nРекомендуется обновить версию!\n\nСкачать?");
const QString Critical = QStringLiteral("Доступны ВАЖНЫЕ ОБНОВЛЕНИЯ программы!\nДля корректного заполнения аттестатов "
                                        "КРАЙНЕ НЕОБХОДИМО обновить версию!\n\nСкачать?");
const QString Stopped = QStringLiteral("Скачивание остановлено");
const QString NotDownloaded = QStringLiteral("Не удалось скачать новую версию программы");
const QString Downloaded = QStringLiteral("Новая версия программы загружена.\n\n"
                                          "Выйдите из программы и запустите скачанный инсталлятор.");
// 204,803 bytes of the pattern, served as the installer under downloads/.
const QByteArray Installer = patternBytes(200 * 1024 + 3);
const QByteArray OldFile("the user's own file");

// Builds an update list as CRLF INI text. A null version or importance leaves that key out, while
// an empty but non-null string writes it with an empty value. SetupFileName is always
// blankomat-setup.exe.
QByteArray updateList(const QString &version, const QString &importance = QString())
{
    QString text = QStringLiteral("[Blankomat]\r\n");
    if (!version.isNull())
        text += QStringLiteral("LastVersion=%1\r\n").arg(version);
    if (!importance.isNull())
        text += QStringLiteral("Importance=%1\r\n").arg(importance);
    text += QStringLiteral("SetupFileName=blankomat-setup.exe\r\n");
    return text.toUtf8();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestUpdateWindow : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_certs;
    QTemporaryDir m_untrustedCerts;
    std::unique_ptr<SiteServer> m_site;
    std::unique_ptr<SiteServer> m_untrusted;
    std::unique_ptr<TMainF> m_window;

    // The program takes its site address from this variable, so each test sets it before a check
    // or download.
    void pointSiteAt(const QUrl &base) { qputenv("BLANKOMAT_SITE_URL", base.toString().toUtf8()); }

private slots:
    void initTestCase()
    {
        if (const QString tool = SiteServer::missingTool(); !tool.isEmpty())
            QSKIP(qPrintable(tool + " is needed to run a local HTTPS server"));
        QVERIFY(SiteServer::makeCertificate(m_certs.path()));
        QVERIFY(SiteServer::makeCertificate(m_untrustedCerts.path()));
        SiteServer::trust(m_certs.path());
        m_site = std::make_unique<SiteServer>();
        QVERIFY(m_site->start(SiteServer::Https, m_certs.path()));
        m_untrusted = std::make_unique<SiteServer>();
        QVERIFY(m_untrusted->start(SiteServer::Https, m_untrustedCerts.path()));
        m_site->put("downloads/blankomat-setup.exe", Installer);
        // shownWindow gives the window a fresh settings folder of its own.
        m_window = shownWindow();
        m_window->UpdateTimer->stop();  // this window's checks are the tests' own
        // A one-second timeout keeps the stalling-server row short.
        m_window->updates->IdHTTP1().setTimeout(1000);
    }

    // The command reports every outcome; the start-up check speaks only to offer a download.
    void check_data()
    {
        QTest::addColumn<QString>("server");   // site, untrusted, refused, stall
        QTest::addColumn<QByteArray>("list");  // empty: no list on the site (404)
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        const int info = QMessageBox::Information, error = QMessageBox::Critical, ask = QMessageBox::Warning;
        QTest::newRow("newer") << "site" << updateList("3.4.2.0") << Ordinary << ask;
        QTest::newRow("equal") << "site" << updateList("3.4.1.0") << Latest << info;
        QTest::newRow("equal, three parts") << "site" << updateList("3.4.1") << Latest << info;
        QTest::newRow("older") << "site" << updateList("3.4.0.9") << Latest << info;
        QTest::newRow("3.10") << "site" << updateList("3.10.0.0") << Ordinary << ask;
        QTest::newRow("missing LastVersion") << "site" << updateList(QString()) << Latest << info;
        QTest::newRow("unreadable version") << "site" << updateList("3.5-beta") << Latest << info;
        QTest::newRow("Critical") << "site" << updateList("3.4.2.0", "Critical") << Critical << ask;
        QTest::newRow("critical in lower case") << "site" << updateList("3.4.2.0", "critical") << Ordinary << ask;
        QTest::newRow("404") << "site" << QByteArray() << Oops << error;
        QTest::newRow("untrusted certificate") << "untrusted" << updateList("3.4.2.0") << Oops << error;
        QTest::newRow("connection refused") << "refused" << updateList("3.4.2.0") << Oops << error;
        QTest::newRow("server stalls") << "stall" << updateList("3.4.2.0") << Oops << error;
    }

    void check()
    {
        QFETCH(QString, server);
        QFETCH(QByteArray, list);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Both servers get the same list, or both lose it for the 404 row, so only the server
        // column decides the outcome.
        for (SiteServer *site : {m_site.get(), m_untrusted.get()}) {
            if (list.isEmpty())
                site->remove("last_versions.ini");
            else
                site->put("last_versions.ini", list);
        }
        // "stall" points at the trusted site under its stall prefix, where the server accepts the
        // connection and then says nothing.
        if (server == "refused")
            pointSiteAt(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(closedPort())));
        else if (server == "untrusted")
            pointSiteAt(m_untrusted->base());
        else
            pointSiteAt(m_site->base(server == "stall" ? "stall" : QString()));
        // Only an offer asks, with a Warning icon; the other outcomes either inform that the
        // version is the latest or report an error.
        const bool offer = icon == QMessageBox::Warning;
        TMainF &w = *m_window;

        // By command: exactly one box, answered No.
        {
            // Starting on the data tab gives the tab check below its meaning: an offer brings the
            // help tab forward even when answered No.
            w.sPageControl1->setCurrentWidget(w.sPageControl1->tshData);
            MessageBoxWatcher byCommand({QMessageBox::No});
            w.commands->acCheckUpdate->trigger();
            QCOMPARE(byCommand.texts, QStringList{message});
            QCOMPARE(byCommand.icons.value(0), QMessageBox::Icon(icon));
            QCOMPARE(byCommand.titles.value(0), QStringLiteral("Бланкомат"));
            QCOMPARE(w.sPageControl1->currentWidget() == w.sPageControl1->tshHelp, offer);
            // A list fetched from the trusted site is kept, byte for byte, as last_versions.ini in
            // the application data folder.
            if (!list.isEmpty() && server == "site")
                QCOMPARE(readFile(AppPaths::AppDataDir() + "last_versions.ini"), list);
        }

        // Silently: only an offer is heard.
        w.sPageControl1->setCurrentWidget(w.sPageControl1->tshData);
        MessageBoxWatcher silently({QMessageBox::No});
        // true selects the silent mode used at start-up, where a check that finds nothing newer or
        // fails shows no box at all.
        w.updates->CheckForUpdate(true);
        QCOMPARE(silently.texts, offer ? QStringList{message} : QStringList{});
        QCOMPARE(w.sPageControl1->currentWidget() == w.sPageControl1->tshHelp, offer);
        QVERIFY(!w.waitPanel->isVisible());  // a check shows no wait panel
    }

    // Five seconds after the window was made, the check runs when the option is on: a newer
    // version brings the "Помощь" tab forward and asks.
    void startupCheck_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::newRow("option on") << true;
        QTest::newRow("option off") << false;
    }

    void startupCheck()
    {
        QFETCH(bool, autoCheck);
        m_site->put("last_versions.ini", updateList("3.5.0.0"));
        pointSiteAt(m_site->base());
        const int requestsBefore = m_site->requests().size();
        MessageBoxWatcher boxes({QMessageBox::No});
        QElapsedTimer clock;
        clock.start();
        // A second window, made without shownWindow, so it uses the current settings folder; its
        // timer must already run, single-shot at 5000 ms, before the window is shown.
        auto w = std::make_unique<TMainF>();
        QVERIFY(w->UpdateTimer->isActive());
        QVERIFY(w->UpdateTimer->isSingleShot());
        QCOMPARE(w->UpdateTimer->interval(), 5000);
        w->resize(1400, 900);
        w->show();  // loads the stored settings, the option among them
        // Set after show, because showing loads the stored option and would overwrite an earlier
        // value.
        w->sPageControl1->cbAutoCheckUpdate->setChecked(autoCheck);
        QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshData);
        QTRY_VERIFY_WITH_TIMEOUT(!w->UpdateTimer->isActive(), 8000);
        // 4,700 ms leaves room below 5,000 for a coarse timer, which may fire up to 250 ms early.
        QVERIFY(clock.elapsed() >= 4700);  // a coarse timer may fire up to 5 % early
        if (autoCheck) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{Ordinary}, 5000);
            QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshHelp);
            // Exactly one request more reached the site: the list, and no download, because the
            // offer was answered No.
            QCOMPARE(m_site->requests().size(), requestsBefore + 1);
        } else {
            // With the option off, a short wait gives any stray check time to show itself before
            // the checks below.
            QTest::qWait(300);
            QVERIFY(boxes.texts.isEmpty());
            QCOMPARE(w->sPageControl1->currentWidget(), w->sPageControl1->tshData);
            QCOMPARE(m_site->requests().size(), requestsBefore);
        }
    }

    // From the offer to the file: Yes, a path in the save dialog, the installer byte for byte.
    void downloadThroughTheOffer()
    {
        m_site->put("last_versions.ini", updateList("3.4.2.0"));
        pointSiteAt(m_site->base());
        QTemporaryDir target;
        const QString path = target.filePath("chosen-name.exe");
        // Yes accepts the offer and Ok closes the finished-download notice; the save dialog is
        // answered with path.
        MessageBoxWatcher boxes({QMessageBox::Yes, QMessageBox::Ok});
        FileDialogAnswerer dialogs({path});
        m_window->commands->acCheckUpdate->trigger();
        QCOMPARE(boxes.texts, QStringList({Ordinary, Downloaded}));
        QCOMPARE(boxes.icons.value(1), QMessageBox::Information);
        QCOMPARE(dialogs.names, QStringList{"SaveDlg"});
        // The dialog proposes the SetupFileName from the list, while the file is saved under the
        // name the user chose.
        QCOMPARE(QFileInfo(dialogs.proposed.value(0)).fileName(), QString("blankomat-setup.exe"));
        QCOMPARE(dialogs.filters.value(0), QStringList{"Все файлы (*)"});
        QVERIFY(readFile(path) == Installer);
        // Only the chosen file is in the folder, with no temporary or partial file beside it.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chosen-name.exe"});
        QVERIFY(m_site->requests().last().startsWith("/downloads/blankomat-setup.exe\t"));
        QVERIFY(!m_window->waitPanel->isVisible());
        QVERIFY(!m_window->waitPanel->lblDownloadDetailes->isVisible());
        // After the download the wait panel and its detail line are hidden, and the window no
        // longer counts as downloading.
        QVERIFY(!m_window->updates->Downloading());
    }

    // The wait panel during a download, and what a stop or a failure leaves behind.
    void download_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("pressStop");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // An empty message means success and no box. A stop expects a Warning box; a dropped
        // connection or a missing installer expects a Critical one.
        QTest::newRow("whole file") << "/trickle/downloads/blankomat-setup.exe" << false << false << "" << 0;
        QTest::newRow("stop mid-way") << "/trickle/downloads/blankomat-setup.exe" << false << true << Stopped
                                      << int(QMessageBox::Warning);
        QTest::newRow("stop mid-way, file there before") << "/trickle/downloads/blankomat-setup.exe" << true << true
                                                         << Stopped << int(QMessageBox::Warning);
        QTest::newRow("dropped connection") << "/drop/downloads/blankomat-setup.exe" << false << false << NotDownloaded
                                            << int(QMessageBox::Critical);
        QTest::newRow("dropped, file there before") << "/drop/downloads/blankomat-setup.exe" << true << false
                                                    << NotDownloaded << int(QMessageBox::Critical);
        QTest::newRow("no such installer") << "/downloads/other.exe" << true << false << NotDownloaded
                                           << int(QMessageBox::Critical);
    }

    void download()
    {
        QFETCH(QString, path);
        QFETCH(bool, existing);
        QFETCH(bool, pressStop);
        QFETCH(QString, message);
        QFETCH(int, icon);
        TMainF &w = *m_window;
        QTemporaryDir target;
        const QString fileName = target.filePath("setup.exe");
        if (existing)
            writeFile(fileName, OldFile);

        // What the wait panel shows while the bytes come in; the stop is pressed on the way.
        QStringList lines;
        QList<int> bars;
        QTimer watch;
        // Polled every 100 ms while DownloadUpdate runs, which works only because the window keeps
        // processing events during the download.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!w.waitPanel->isVisible())
                return;
            const QString line = w.waitPanel->lblDownloadDetailes->text();
            if (!line.isEmpty() && w.waitPanel->lblDownloadDetailes->isVisible())
                lines << line;
            bars << w.waitPanel->sProgressBar->maximum();
            // The bar runs to 1000, so a value above 300 presses Stop after about 30 percent of
            // the bytes.
            if (pressStop && w.waitPanel->sProgressBar->value() > 300)
                QTest::mouseClick(w.waitPanel->btnStop, Qt::LeftButton);
        });
        watch.start(100);
        MessageBoxWatcher boxes;
        // DownloadUpdate returns only when the transfer has finished, been stopped or failed.
        const bool ok = w.updates->DownloadUpdate(m_site->url(path), fileName);
        watch.stop();

        QCOMPARE(ok, message.isEmpty());
        QCOMPARE(boxes.texts, message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(boxes.icons.value(0), QMessageBox::Icon(icon));
        const QStringList left = QDir(target.path()).entryList(QDir::Files | QDir::Hidden);
        // The folder ends with the installer after success, the untouched old file after a stop or
        // failure where one existed, and nothing otherwise.
        QCOMPARE(left, ok || existing ? QStringList{"setup.exe"} : QStringList{});
        if (ok || existing)
            QVERIFY(readFile(fileName) == (ok ? Installer : OldFile));
        QVERIFY(!w.waitPanel->isVisible());
        // The stop request must be cleared afterwards, so that the next download is not stopped at
        // once.
        QVERIFY(!w.StopRequested);
        if (path.startsWith("/trickle")) {
            // 200 KB in 4 KB pieces every 50 ms: a known size, so the time left shows.
            QVERIFY(lines.size() >= 3);
            static const QRegularExpression form(QStringLiteral(
                "^Средняя скорость \\d+,\\d КБ/с; Осталось [ \\d]\\d:[ \\d]\\d:[ \\d]\\d$"));
            // A first piece in the very millisecond the transfer began gives no speed yet, and
            // then no time left either.
            for (const QString &line : lines)
                QVERIFY2(form.match(line).hasMatch() || line == QStringLiteral("Средняя скорость 0,0 КБ/с"),
                         qPrintable(line));
            QVERIFY2(form.match(lines.last()).hasMatch(), qPrintable(lines.last()));
            QString seen;
            for (int maximum : bars)
                seen += QString::number(maximum) + u' ';
            // The progress bar's maximum is 1000 at some poll and at the last one, so a known size
            // is shown in thousandths of the whole.
            QVERIFY2(bars.contains(1000) && bars.last() == 1000, qPrintable(seen));
        }
    }
};

// A full QApplication rather than the GUI-less test main, because the tests show a window and its
// dialogs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The detail line in the user's locale: a comma before the tenths here.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TestUpdateWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_updatewindow.moc"
