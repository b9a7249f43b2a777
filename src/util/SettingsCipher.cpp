/*
 * Seals and opens the settings store text with libsodium's XChaCha20-Poly1305 under the built-in
 * key. seal writes the magic, the little-endian format version and a fresh random nonce, then the
 * ciphertext with its tag. open checks size, magic and version before decrypting, using the same
 * ten header bytes as associated data. Both go through sodiumReady first and give an empty result
 * or Damaged when the library cannot start.
 */
#include "util/SettingsCipher.h"

#include <QtEndian>
#include <cstring>
#include <sodium.h>

namespace blankomat {

namespace {
constexpr char Magic[8] = {'B', 'L', 'N', 'K', 'S', 'E', 'T', 'S'};
constexpr qsizetype MagicSize = sizeof(Magic);
constexpr qsizetype VersionSize = 2;
// libsodium fixes these sizes: a 24-byte nonce and a 16-byte tag.
constexpr qsizetype NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype TagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The authenticated part of the header: magic and version.
constexpr qsizetype AdSize = MagicSize + VersionSize;

constexpr unsigned char Key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES] = {
    0x6c, 0x99, 0x12, 0xc2, 0xf0, 0x64, 0x4f, 0x2e, 0xca, 0xa6, 0x84, 0x73, 0x17, 0xad, 0x66, 0x52,
    0xff, 0xca, 0x02, 0x7e, 0xfd, 0x71, 0xed, 0xb8, 0xc6, 0xfd, 0xe9, 0x98, 0xbe, 0xff, 0xd6, 0xf8};

bool sodiumReady()
{
    // A function-local static, so sodium_init runs once per process and its result is kept; a
    // negative return means the library is unusable.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}
} // namespace

// Ten authenticated bytes plus the 24-byte nonce give 34, the offset where the ciphertext begins.
qsizetype SettingsCipher::headerSize()
{
    return AdSize + NonceSize;
}

QByteArray SettingsCipher::seal(const QByteArray &plain)
{
    if (!sodiumReady())
        return {};
    // Room for the header, a ciphertext as long as the text, and the 16-byte tag: a 100-byte text
    // gives 150 bytes.
    QByteArray out(headerSize() + plain.size() + TagSize, Qt::Uninitialized);
    auto *data = reinterpret_cast<unsigned char *>(out.data());
    memcpy(data, Magic, MagicSize);
    // The version is stored little-endian, so it reads the same on any host.
    qToLittleEndian<quint16>(FormatVersion, data + MagicSize);
    unsigned char *nonce = data + AdSize;
    randombytes_buf(nonce, NonceSize);
    unsigned long long sealedSize = 0;
    // Magic and version pass as associated data, so they are authenticated but not enciphered. The
    // nonce is bound in too, because decryption needs the same one.
    crypto_aead_xchacha20poly1305_ietf_encrypt(data + headerSize(), &sealedSize, bytes(plain),
                                               static_cast<unsigned long long>(plain.size()), data, AdSize,
                                               nullptr, nonce, Key);
    out.resize(headerSize() + static_cast<qsizetype>(sealedSize));
    return out;
}

SettingsCipher::OpenResult SettingsCipher::open(const QByteArray &sealed, QByteArray &plain)
{
    // A store shorter than 50 bytes (header plus tag) cannot hold even an empty text, so it is
    // rejected before any decryption is tried.
    if (!sodiumReady() || sealed.size() < headerSize() + TagSize || sealed.size() > MaxStoreSize
        || memcmp(sealed.constData(), Magic, MagicSize) != 0)
        return OpenResult::Damaged;
    const unsigned char *data = bytes(sealed);
    const quint16 version = qFromLittleEndian<quint16>(data + MagicSize);
    // This check comes before authentication, so any version above FormatVersion reports
    // NewerFormat without the tag being checked.
    if (version > FormatVersion)
        return OpenResult::NewerFormat;
    if (version < 1)
        return OpenResult::Damaged;
    const qsizetype cipherSize = sealed.size() - headerSize();
    // The size check above makes cipherSize at least TagSize, so this length is never negative.
    QByteArray out(cipherSize - TagSize, Qt::Uninitialized);
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char *>(out.data()), &plainSize,
                                                   nullptr, data + headerSize(),
                                                   static_cast<unsigned long long>(cipherSize), data, AdSize,
                                                   data + AdSize, Key)
        != 0)
        return OpenResult::Damaged;
    out.resize(static_cast<qsizetype>(plainSize));
    // plain is assigned only here, so it keeps the caller's value on every other result.
    plain = out;
    return OpenResult::Opened;
}

} // namespace blankomat
