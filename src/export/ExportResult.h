#pragma once

#include "excel/Workbook.h"

#include <QString>

#include <memory>

namespace blankomat {

// How one export ended. Nothing is written to disk by the export itself: a filled workbook is
// handed back and saved only where the user says, so a stop or a failure leaves no file.
struct ExportResult
{
    enum Outcome { Done, Stopped, Failed };

    Outcome outcome = Failed;
    QString message;                     // Done: the success text; Failed: why
    std::unique_ptr<Workbook> workbook;  // Done: the filled workbook, not yet saved
    int firstRow = 0;                    // the graduates' rows written, first..last
    int lastRow = 0;                     // (last = first - 1 when there were none)
};

} // namespace blankomat
