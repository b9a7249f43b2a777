#pragma once

#include <QByteArray>

namespace blankomat {

// The enciphered form of the settings store: a short header (magic, format version, nonce)
// followed by the INI text sealed with XChaCha20-Poly1305 under a key built into the program.
// The header takes part in the authentication, so a changed version or magic fails to open
// like any other damage. The key only keeps the school's data from casual reading and tells
// a damaged store from a sound one; it is no secret from the user.
class SettingsCipher
{
public:
    static constexpr quint16 FormatVersion = 1;
    // Nothing the program writes comes near this; a larger file is not a store of ours.
    static constexpr qsizetype MaxStoreSize = 1024 * 1024;

    enum class OpenResult { Opened, Damaged, NewerFormat };

    // A fresh random nonce for every call: two seals of one text differ throughout.
    static QByteArray seal(const QByteArray &plain);
    // plain receives the INI text only when the result is Opened.
    static OpenResult open(const QByteArray &sealed, QByteArray &plain);

    static qsizetype headerSize();
};

} // namespace blankomat
