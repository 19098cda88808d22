#include "Tavrion_PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Prefix = QStringLiteral("pbkdf2-sha256");
constexpr int DefaultIterations = 100000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray hash(HashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), HashBytes, reinterpret_cast<unsigned char *>(hash.data())) != 1)
        return {};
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
