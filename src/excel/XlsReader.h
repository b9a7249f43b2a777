#pragma once

#include "excel/CellTable.h"

#include <QByteArrayView>
#include <QString>

namespace blankomat {

class CompoundFile;

// Reads the active sheet of a binary Excel workbook (.xls: BIFF8, and BIFF5/7 of older
// programs) from the Workbook (or Book) stream of its compound file.
//
// The active sheet is the tab WINDOW1 names, else the worksheet whose WINDOW2 is selected, else
// the first worksheet. Cells give the texts every other reader gives: shared and inline strings,
// numbers (dated through the cell's format, like any number), booleans, errors and the cached
// result of each formula. A book with a password is refused.
//
// The stream is untrusted: every length and offset is checked before use, walks never go back,
// and work and memory stay proportional to the stream's size. Whatever does not hold together
// ends in SpreadsheetError with the layer's "damaged" message.
namespace XlsReader {

CellTable read(const CompoundFile &file, const QString &displayName);
// The same from the workbook stream itself.
CellTable readStream(QByteArrayView stream, const QString &displayName);

} // namespace XlsReader
} // namespace blankomat
