#pragma once

#include "PrintedPage.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A written PDF read back by poppler's tools: its page sizes, a page's text and a page
// rasterised at the printer's resolution.
namespace prooftest {

// The tool's standard output; empty when it failed.
inline QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page's size in millimetres, in page order.
inline QList<QSizeF> pageSizesMm(const QString &pdf)
{
    const QString info = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                          QStringLiteral("9999"), pdf});
    QList<QSizeF> sizes;
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        sizes << QSizeF(match.captured(1).toDouble() * 25.4 / 72, match.captured(2).toDouble() * 25.4 / 72);
    }
    return sizes;
}

inline QString pageText(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf,
                                              QStringLiteral("-")});
}

// The page at printedpage::Dpi, written beside pngBase as pngBase.png.
inline QImage pagePicture(const QString &pdf, int page, const QString &pngBase,
                          QImage::Format format = QImage::Format_Grayscale8)
{
    const QString number = QString::number(page);
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"),
                                      QString::number(printedpage::Dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                      pdf, pngBase});
    return QImage(pngBase + QStringLiteral(".png")).convertToFormat(format);
}

} // namespace prooftest
