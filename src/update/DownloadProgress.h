#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace blankomat {

// The detail line of a download: "Средняя скорость 384,0 КБ/с; Осталось  0: 1:40".
// The average speed (kilobytes of 1024 bytes per second) is a running mean: each event's
// overall speed since the start is weighed one half against the previous average. The
// remaining time is shown only when the server announced the size.
class DownloadProgress
{
public:
    explicit DownloadProgress(const QLocale &locale = QLocale());

    // A transfer begins; expectedBytes is -1 (or 0) when the server gave no size.
    void begin(qint64 expectedBytes);
    // One progress event: receivedBytes so far, elapsedMs after begin. Returns the new line.
    QString update(qint64 receivedBytes, qint64 elapsedMs);

    double averageKBps() const { return m_average; }
    // Whole seconds left at the average speed, or nothing without a size or a speed.
    std::optional<qint64> remainingSeconds(qint64 receivedBytes) const;
    QString line(qint64 receivedBytes) const;

    // "Осталось %2d:%2d:%2d": hours, minutes, seconds, each padded with spaces to two places.
    static QString remainingText(qint64 seconds);

private:
    QLocale m_locale;
    qint64 m_expected = -1;
    double m_average = 0;
};

} // namespace blankomat
