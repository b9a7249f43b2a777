// The update list the update check downloads from the site: parsed, and the installer name it
// offers checked, as the check does with the list's local copy.

#include "FuzzInput.h"

#include "update/UpdateList.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The download stops at the limit, so no longer list reaches the reader.
    if (qint64(size) > blankomat::UpdateList::MaxBytes)
        return -1;
    const blankomat::UpdateList list =
        blankomat::UpdateList::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString offer = list.offerFor(QStringLiteral("3.4.1"));
    // An offered installer always stays in the site's download folder.
    if (!offer.isEmpty() && !blankomat::UpdateList::isPlainFileName(offer))
        std::abort();
    return 0;
}
