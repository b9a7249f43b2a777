// libFuzzer harness for binary Excel workbooks (.xls): the compound file and the BIFF reader.

#include "FuzzInput.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Inputs that are no compound file never reach the .xls reader: keep them out of the corpus.
    if (size < 8 || std::memcmp(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
        return -1;
    blankomat::fuzzing::openWorkbook(data, size);
    return 0;
}
