#pragma once

// Reading one hostile file in a child process: the test program starts itself again with
// "--read <arguments>", the child reads the file and prints what came of it as one JSON line.
// The child's peak memory (VmHWM) is then its own, and a crash or a runaway allocation fails
// one row instead of the whole test.

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace ChildRead {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The sanitizer's shadow memory and quarantine make peak memory meaningless and an
// address-space limit fatal: under it only the outcome is checked.
constexpr bool kMemoryMeasured = !kAddressSanitizer;

inline bool isChild(int argc, char **argv)
{
    return argc >= 2 && std::strcmp(argv[1], "--read") == 0;
}

// Caps the child's address space, so that a runaway allocation fails inside the child.
inline void limitAddressSpace(rlim_t bytes = 2ULL * 1024 * 1024 * 1024)
{
    if (!kMemoryMeasured)
        return;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}

// Peak resident memory of this process so far, in kB; -1 when it cannot be read.
inline qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child's last words: the result with its peak memory, as one line on standard output.
inline void print(QJsonObject result)
{
    result.insert("peakKb", peakMemoryKb());
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// Runs this program again as "<prefix...> <this program> --read <arguments>" and returns the
// JSON line it printed; error says why there is none (a crash, a timeout, no output).
inline QJsonObject run(const QStringList &arguments, QString &error, const QStringList &prefix = {},
                       int timeoutMs = 120'000)
{
    QProcess child;
    QStringList command = prefix;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--read") << arguments;
    child.start(command.takeFirst(), command);
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        error = QStringLiteral("the child did not finish in %1 s").arg(timeoutMs / 1000);
        return {};
    }
    const QByteArray out = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        error = QStringLiteral("the child died (status %1): %2")
                    .arg(child.exitCode())
                    .arg(QString::fromLocal8Bit(child.readAllStandardError().right(3000)));
        return {};
    }
    const QJsonObject result = QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
    if (result.isEmpty())
        error = QStringLiteral("no result from the child: ") + QString::fromLocal8Bit(out.right(2000));
    return result;
}

} // namespace ChildRead
