// The settings store "common.dat" loaded as the program starts: deciphered, then parsed. An input
// whose first byte is even is the store file itself (nearly always refused by the cipher's
// authentication, which is what that branch tries); an odd one carries the INI text after that
// byte, sealed with the program's key first, so that the parse behind the cipher is reached.

#include "FuzzInput.h"

#include "app/SettingsStore.h"
#include "util/SettingsCipher.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return -1;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray store = data[0] % 2 == 0 ? rest : blankomat::SettingsCipher::seal(rest);
    blankomat::SettingsStore settings(blankomat::fuzzing::scratchFolder());
    blankomat::fuzzing::writeScratch(settings.storePath(), store.constData(), store.size());
    const blankomat::StoredSettings loaded = settings.load();
    // A store the program sealed itself always opens.
    if (data[0] % 2 == 1 && settings.lastLoadStatus() != blankomat::SettingsStore::LoadStatus::Loaded)
        std::abort();
    qsizetype total = loaded.SchoolName.size() + loaded.MarkNames.size() + loaded.LastFileName.size();
    if (total < 0)
        std::abort();
    return 0;
}
