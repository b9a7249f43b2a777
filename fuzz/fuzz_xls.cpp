// Binary Excel workbooks (.xls): the compound file and the BIFF reader, as the import reads them.

#include "FuzzImport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return blankomat::fuzzing::importWorkbookStartingWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", data, size);
}
