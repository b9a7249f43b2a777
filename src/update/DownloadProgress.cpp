/*
 * Turns download progress events into a status line. begin resets the expected size and the
 * average. Each update folds the overall speed since the start into a halving running average.
 * line formats that average and, when both a size and a speed are known, the time left.
 */
#include "update/DownloadProgress.h"

#include <cmath>

namespace blankomat {

DownloadProgress::DownloadProgress(const QLocale &locale)
    : m_locale(locale)
{
    // The speed reads as "0.0" would format it: no thousands separator.
    m_locale.setNumberOptions(m_locale.numberOptions() | QLocale::OmitGroupSeparator);
}

void DownloadProgress::begin(qint64 expectedBytes)
{
    // A zero or negative size is stored as -1, which turns off the remaining-time part.
    m_expected = expectedBytes > 0 ? expectedBytes : -1;
    m_average = 0;
}

QString DownloadProgress::update(qint64 receivedBytes, qint64 elapsedMs)
{
    const double seconds = elapsedMs / 1000.0;
    // With zero elapsed time the average is left as it was. Example: 409600 bytes after 1000 ms is
    // 400 KB/s overall; from an average of 0 this gives 200.
    if (seconds > 0)
        m_average = (receivedBytes / 1024.0 / seconds + m_average) / 2;
    return line(receivedBytes);
}

std::optional<qint64> DownloadProgress::remainingSeconds(qint64 receivedBytes) const
{
    if (m_expected < 0 || m_average <= 0)
        return std::nullopt;
    // Clamped so that receiving more than announced gives 0 seconds rather than a negative time.
    const qint64 left = qMax<qint64>(0, m_expected - receivedBytes);
    return static_cast<qint64>(std::floor(left / 1024.0 / m_average));
}

QString DownloadProgress::line(qint64 receivedBytes) const
{
    QString text = QStringLiteral("Средняя скорость %1 КБ/с").arg(m_locale.toString(m_average, 'f', 1));
    if (const auto remaining = remainingSeconds(receivedBytes))
        text += QStringLiteral("; ") + remainingText(*remaining);
    return text;
}

QString DownloadProgress::remainingText(qint64 seconds)
{
    // A field width of 2 pads with spaces: 100 seconds gives " 0: 1:40".
    return QStringLiteral("Осталось %1:%2:%3")
        .arg(seconds / 3600, 2)
        .arg(seconds / 60 % 60, 2)
        .arg(seconds % 60, 2);
}

} // namespace blankomat
