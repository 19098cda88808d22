#include "Tavrion_PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>

namespace {

const QString Prefix = QStringLiteral("pbkdf2-sha256");
constexpr int DefaultIterations = 100000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

// The HMAC-SHA256 of one key, as the digest states after its inner and
// outer pad blocks: each of PBKDF2's iterations then costs two digests of
// one block each, a third of what the general routine of the library takes
// per iteration (it keys the HMAC anew every time), and a login's check
// holds a core that much shorter.
struct KeyedHmac
{
    SHA256_CTX inner;
    SHA256_CTX outer;
};

// The low-level digest calls are the ones that let a keyed state be copied
// without allocating; the library marks them as old.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

KeyedHmac keyed(const QByteArray &key)
{
    unsigned char block[SHA256_CBLOCK] = {};
    if (key.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()), block);
    else
        std::memcpy(block, key.constData(), size_t(key.size()));
    KeyedHmac hmac;
    unsigned char pad[SHA256_CBLOCK];
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = block[i] ^ 0x36;
    SHA256_Init(&hmac.inner);
    SHA256_Update(&hmac.inner, pad, sizeof pad);
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = block[i] ^ 0x5c;
    SHA256_Init(&hmac.outer);
    SHA256_Update(&hmac.outer, pad, sizeof pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
    return hmac;
}

// `digest` becomes the HMAC of the message made of `first` and `second`.
void hmacOf(const KeyedHmac &hmac, const unsigned char *first, size_t firstSize, const unsigned char *second,
            size_t secondSize, unsigned char *digest)
{
    SHA256_CTX context = hmac.inner;
    SHA256_Update(&context, first, firstSize);
    SHA256_Update(&context, second, secondSize);
    SHA256_Final(digest, &context);
    context = hmac.outer;
    SHA256_Update(&context, digest, SHA256_DIGEST_LENGTH);
    SHA256_Final(digest, &context);
    OPENSSL_cleanse(&context, sizeof context);
}

#pragma GCC diagnostic pop

// PBKDF2-HMAC-SHA256 of one block: the stored hash is one digest long.
QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    static_assert(HashBytes == SHA256_DIGEST_LENGTH);
    KeyedHmac hmac = keyed(password);
    const unsigned char firstBlock[4] = {0, 0, 0, 1};
    unsigned char chained[SHA256_DIGEST_LENGTH];
    hmacOf(hmac, reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), firstBlock,
           sizeof firstBlock, chained);
    unsigned char folded[HashBytes];
    std::memcpy(folded, chained, sizeof folded);
    for (int i = 1; i < iterations; ++i) {
        hmacOf(hmac, chained, sizeof chained, nullptr, 0, chained);
        for (int b = 0; b < HashBytes; ++b)
            folded[b] ^= chained[b];
    }
    const QByteArray hash(reinterpret_cast<const char *>(folded), HashBytes);
    OPENSSL_cleanse(&hmac, sizeof hmac);
    OPENSSL_cleanse(chained, sizeof chained);
    OPENSSL_cleanse(folded, sizeof folded);
    return hash;
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && !a.isEmpty() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString Tavrion_HashPassword(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), SaltBytes) != 1)
        return {};
    const QByteArray hash = derive(password.toUtf8(), salt, DefaultIterations);
    if (hash.isEmpty())
        return {};
    return QStringList{Prefix, QString::number(DefaultIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}.join(QLatin1Char('$'));
}

bool Tavrion_VerifyPassword(const QString &password, const QString &stored, bool *needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Prefix) {
        const bool same = equalInConstantTime(password.toUtf8(), stored.toUtf8());
        if (needsRehash)
            *needsRehash = same;
        return same;
    }
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    return equalInConstantTime(derive(password.toUtf8(), salt, iterations), expected);
}

void Tavrion_VerifyAgainstNoUser(const QString &password)
{
    static const QString unknown = Tavrion_HashPassword(QStringLiteral("no user has this password"));
    Tavrion_VerifyPassword(password, unknown);
}
