// Office Open XML workbooks (.xlsx, .xlsm, .xltx): the zip layer, the package's relationships,
// the sheet, shared strings and styles, as the import reads them.

#include "FuzzImport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return blankomat::fuzzing::importWorkbookStartingWith("PK", data, size);
}
