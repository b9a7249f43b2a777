// OpenDocument spreadsheets (.ods): the zip layer and content.xml, as the import reads them.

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
