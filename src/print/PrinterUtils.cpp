/*
 * Wraps Qt Print Support for the print job: it checks that the current printer exists and takes
 * jobs, sets a user paper size and orientation, reads resolution and unprintable margins, and
 * creates or replaces the printer object. GetDevMode is the check before a job. ReselectPrinter
 * swaps the owned QPrinter for a fresh one, so no page setup of an earlier job carries over.
 * Printer names fall back from the system default to the first listed printer.
 */
#include "print/PrinterUtils.h"

#include "print/PrintError.h"
#include "render/MmDrawing.h"
#include "util/TextFormat.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace blankomat::PrinterUtils {

namespace {
// The system's choice of printer: its default one, else the first it lists.
QString systemPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty())
        return name;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? QString() : names.first();
}
} // namespace

void GetDevMode(QPrinter &printer)
{
    // Having no printer installed at all is reported first, before any other check.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw PrintError(QStringLiteral("Не найден ни один принтер.\rУстановите принтер и повторите печать."));
    // A printer set to a non-native output format or without a name is pointed back at the
    // system's printer. If that still gives no named native printer, the job cannot go on.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(systemPrinterName());
        if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
            throw PrintError(QStringLiteral("Не удалось инициализировать структуру TDeviceMode"));
    }
    // Qt keeps printing to a queue that has been removed, into nowhere.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    // A null info means the printer's name is no longer among the system's printers.
    if (info.isNull())
        throw PrintError(TextFormat::format(
            QStringLiteral("Принтер \"%S\" недоступен: он отключён или удалён из системы.\r"
                           "Выберите другой принтер (Ctrl+Alt+P).\r\rНе удалось инициализировать структуру TDeviceMode"),
            {printer.printerName()}));
    // Only the Error and Aborted states are refused; Idle and Active queues pass.
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        throw PrintError(TextFormat::format(
            QStringLiteral("Принтер \"%S\" остановлен и не принимает задания.\rВключите его и повторите печать."),
            {printer.printerName()}));
}

void SetPrinterPaperSize(QPrinter &printer, int widthMm, int lengthMm)
{
    // ExactMatch keeps the size as given rather than letting Qt snap it to a nearby standard
    // paper.
    const QPageSize size(QSizeF(widthMm, lengthMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printer.setPageSize(size);
}

void SetPrinterOrientation(QPrinter &printer, QPageLayout::Orientation orientation)
{
    printer.setPageOrientation(orientation);
}

int PrinterIndex(const QPrinter &printer)
{
    return int(QPrinterInfo::availablePrinterNames().indexOf(printer.printerName()));
}

void ReselectPrinter(std::unique_ptr<QPrinter> &printer, int index)
{
    // Replacing the object while its document is being printed would destroy the running job.
    if (printer && printer->printerState() == QPrinter::Active)
        throw PrintError(QStringLiteral("Printing in progress"));
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (index < 0 || index >= names.size())
        throw PrintError(QStringLiteral("Printer index out of range"));
    // Only the document name carries over; paper size, orientation and other settings start from
    // the new printer's defaults.
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setPrinterName(names.at(index));
    if (printer)
        fresh->setDocName(printer->docName());
    printer = std::move(fresh);
}

void ReadPrinterResolution(const QPrinter &printer, MmDrawing &drawing)
{
    drawing.PrinterDpiX = printer.logicalDpiX();
    drawing.PrinterDpiY = printer.logicalDpiY();
}

TPrinterMargins ReadPrinterMargins(const QPrinter &printer)
{
    // The printer's painter has its origin at the printable area's corner.
    const int dpi = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    TPrinterMargins margins;
    // Example: at 600 dpi, a printable area that starts 120 pixels from the paper's left edge
    // gives a left margin of 0.2 inch.
    margins.Left = double(printable.left()) / dpi;
    margins.Top = double(printable.top()) / dpi;
    // The printable rectangle's position gives only the left and top margins, so right and bottom
    // are the leftover size difference minus those.
    margins.Right = double(paper.width() - printable.width()) / dpi - margins.Left;
    margins.Bottom = double(paper.height() - printable.height()) / dpi - margins.Top;
    return margins;
}

std::unique_ptr<QPrinter> DefaultPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString name = systemPrinterName();
    if (!name.isEmpty())
        printer->setPrinterName(name);
    return printer;
}

} // namespace blankomat::PrinterUtils
