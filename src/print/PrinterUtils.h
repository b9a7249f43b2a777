#pragma once

#include "render/PrinterMargins.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;

namespace blankomat {

class MmDrawing;

// The printer utilities over Qt Print Support: the device settings a job applies (a user
// paper size, the orientation), the resolution and unprintable margins it reads, and the
// choice of the current printer. Failures raise PrintError with the user's message.
namespace PrinterUtils {

// The current printer's device, or why there is none: no printer installed at all, the
// printer gone from the system (disconnected, deleted), or its queue stopped. Names the
// default printer (or the first one) when the printer has none yet.
void GetDevMode(QPrinter &printer);

// A user paper size of width x length whole millimetres, in the printing system's portrait
// sense (width is the side across the paper path).
void SetPrinterPaperSize(QPrinter &printer, int widthMm, int lengthMm);
void SetPrinterOrientation(QPrinter &printer, QPageLayout::Orientation orientation);

// The current printer's index in the system's printer list; -1 when it is not there.
int PrinterIndex(const QPrinter &printer);
// Forgets the previous job's page setup: the printer with that index, from the driver's
// defaults. Raises "Printing in progress" while a document is being printed and "Printer
// index out of range" for an index outside the printer list.
void ReselectPrinter(std::unique_ptr<QPrinter> &printer, int index);

// The printer's dots per inch into the drawing layer.
void ReadPrinterResolution(const QPrinter &printer, MmDrawing &drawing);
// The unprintable margins of the current page setup, inches.
TPrinterMargins ReadPrinterMargins(const QPrinter &printer);

// A new printer object on the system's default printer (or the first one), at its full
// resolution.
std::unique_ptr<QPrinter> DefaultPrinter();

} // namespace PrinterUtils
} // namespace blankomat
