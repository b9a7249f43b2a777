#pragma once

// The spooler's PDF queue that the test script sets up ("PDF", the default printer, written by
// cups-pdf): whether it is there, and the files it writes for the jobs a test sends.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

class CupsPdfQueue
{
public:
    static constexpr auto Name = "PDF";

    // Empty when the queue is ready; otherwise the one line a skipped test says.
    static QString unavailableReason()
    {
        if (!QPrinterInfo::availablePrinterNames().contains(QString::fromLatin1(Name)))
            return QStringLiteral("no CUPS queue \"PDF\" (scripts/start-cups.sh sets it up as root)");
        if (QPrinterInfo::defaultPrinterName() != QString::fromLatin1(Name))
            return QStringLiteral("the CUPS queue \"PDF\" is not the default printer");
        return {};
    }

    // cups-pdf's "Out" folder with ${HOME} the home of the user who sends the jobs, as the
    // system knows it (the environment's HOME may differ, as on CI runners).
    static QString outputFolder()
    {
        const QString overridden = qEnvironmentVariable("BLANKOMAT_CUPS_PDF_DIR");
        if (!overridden.isEmpty())
            return overridden;
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            const QRegularExpression outLine(QStringLiteral("^\\s*Out\\s+(\\S.*)$"));
            for (const QByteArray &line : conf.readAll().split('\n')) {
                const auto match = outLine.match(QString::fromUtf8(line).trimmed());
                if (match.hasMatch())
                    out = match.captured(1).trimmed();
            }
        }
        const passwd *user = getpwuid(geteuid());
        const QString home = user && user->pw_dir ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
        return out.replace(QStringLiteral("${HOME}"), home);
    }

    // Jobs still in the queue (of an earlier test) are let finish first, so that the next file
    // is the next job's.
    CupsPdfQueue()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && queuedJobs() > 0)
            QTest::qWait(100);
        QTest::qWait(300);
        m_seen = pdfFiles();
    }

    // The next PDF the queue writes after the ones seen so far, complete; empty after the
    // timeout. Remembered as seen.
    QString waitForNextPdf(int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            for (const QString &file : pdfFiles()) {
                if (m_seen.contains(file))
                    continue;
                if (complete(file)) {
                    m_seen.insert(file);
                    return file;
                }
            }
            QTest::qWait(100);
        }
        return {};
    }

    // True when no new PDF shows up within the wait (a job that must not have been sent).
    bool nothingWithin(int waitMs) { return waitForNextPdf(waitMs).isEmpty(); }

private:
    static int queuedJobs()
    {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), QString::fromLatin1(Name)});
        if (!lpstat.waitForFinished(10000))
            return 0;
        return int(lpstat.readAllStandardOutput().count('\n'));
    }

    QSet<QString> pdfFiles() const
    {
        QSet<QString> files;
        const QDir dir(outputFolder());
        for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            files.insert(dir.filePath(name));
        return files;
    }
    // cups-pdf writes in place: the file is whole once it ends with the trailer and keeps its size.
    static bool complete(const QString &file)
    {
        const qint64 size = QFileInfo(file).size();
        QTest::qWait(200);
        QFile pdf(file);
        if (size == 0 || QFileInfo(file).size() != size || !pdf.open(QIODevice::ReadOnly))
            return false;
        pdf.seek(qMax<qint64>(0, size - 64));
        return pdf.readAll().contains("%%EOF");
    }

    QSet<QString> m_seen;
};
