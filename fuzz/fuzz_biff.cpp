// The BIFF record walker and the reader of continued records over a raw workbook stream, past
// the compound file that would otherwise have to hold together first.

#include "FuzzInput.h"

#include "excel/SpreadsheetError.h"
#include "excel/XlsReader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const blankomat::CellTable table = blankomat::XlsReader::readStream(
            QByteArrayView(data, qsizetype(size)), QStringLiteral("fuzz.xls"));
        qsizetype total = 0;
        table.forEachCell([&](int, int, const blankomat::CellTable::Entry &e) { total += e.text.size(); });
        if (total < 0)
            std::abort();
    } catch (const blankomat::SpreadsheetError &) {
    }
    return 0;
}
