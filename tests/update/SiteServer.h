#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// A local stand-in for the product's web site (site_server.py beside this file), serving a
// folder of its own on 127.0.0.1 over HTTPS with a certificate made for this run, or over
// plain HTTP. See the script for the misbehaving paths (/stall/, /trickle/, /drop/ ...).
class SiteServer
{
public:
    enum Scheme { Https, Http };

    // Whether python3 and openssl are here to make certificates and run the server.
    static QString missingTool()
    {
        for (const char *tool : {"python3", "openssl"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool), {"/usr/bin", "/bin"}).isEmpty())
                return QString::fromLatin1(tool);
        }
        return QString();
    }

    // A self-signed certificate for 127.0.0.1 in dir: cert.pem and key.pem.
    static bool makeCertificate(const QString &dir)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("/usr/bin/openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                       "-keyout", dir + "/key.pem", "-out", dir + "/cert.pem"});
        return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
    }

    // Makes the certificate in dir one that every TLS connection of this process trusts,
    // beside the system's trust store.
    static void trust(const QString &dir)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(dir + "/cert.pem"));
        QSslConfiguration::setDefaultConfiguration(tls);
    }

    // Starts the server; certDir holds cert.pem and key.pem for Https.
    bool start(Scheme scheme, const QString &certDir = QString())
    {
        m_scheme = scheme;
        QStringList arguments{QStringLiteral(BLANKOMAT_SITE_SERVER), "--root", m_root.path()};
        if (scheme == Https)
            arguments << "--cert" << certDir + "/cert.pem" << "--key" << certDir + "/key.pem";
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        while (m_process.waitForReadyRead(10000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                m_port = line.mid(5).toInt();
                return true;
            }
        }
        return false;
    }

    ~SiteServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The site's address, optionally under a misbehaving prefix ("stall").
    QUrl base(const QString &prefix = QString()) const
    {
        QUrl url;
        url.setScheme(m_scheme == Https ? "https" : "http");
        url.setHost("127.0.0.1");
        url.setPort(m_port);
        url.setPath(prefix.isEmpty() ? QString() : "/" + prefix);
        return url;
    }
    QUrl url(const QString &path) const
    {
        QUrl u = base();
        u.setPath(path);
        return u;
    }

    QString root() const { return m_root.path(); }

    void put(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(m_root.filePath(name)).absolutePath());
        QFile file(m_root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void remove(const QString &name) const { QFile::remove(m_root.filePath(name)); }

    // "path\tAccept\tUser-Agent" for every request so far.
    QStringList requests() const
    {
        QFile log(m_root.filePath("requests.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    Scheme m_scheme = Https;
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};

// A port on 127.0.0.1 on which nothing listens.
inline int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// Bytes that show any reordering, loss or repetition.
inline QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}
