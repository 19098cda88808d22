/*
 * Encrypts texts for storage and reads them back, with the key file as the state both directions
 * share. Protecting loads the key, or makes one if no file exists, seals the UTF-8 text and adds
 * base64 and the prefix. Revealing undoes these steps in reverse order and does not make a key.
 * Failures come back as empty results, and only the protecting side reports a reason. Once the key
 * file is lost or replaced, values stored under it can no longer be read.
 */
#include "Oxal_ProtectedText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Prefix = u"enc1:"_s;
constexpr int KeySize = 32;
// A sealed value is 12 + n + 16 bytes for n bytes of text, so changing the nonce or tag size makes
// stored values unreadable.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

TCipherContext newContext()
{
    // The deleter frees the context on every return path. The pointer may be null, which both
    // callers test before use.
    return TCipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // After a failure the buffer is still uninitialised and must not pass for random bytes;
    // callers test for an empty result.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        return {};
    return bytes;
}

// The key of the file; empty when it is absent or not a key.
QByteArray readKey(const QString &keyFileName)
{
    QFile file(keyFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Asks for one byte more than a key has, so a longer file yields 33 bytes and is refused
    // instead of being cut to its first 32.
    const QByteArray key = file.read(KeySize + 1);
    return key.size() == KeySize ? key : QByteArray();
}

// A new key, in a file created for it alone and readable by its owner only;
// a key another process made meanwhile is taken instead.
QByteArray makeKey(const QString &keyFileName, QString *error)
{
    const QByteArray key = randomBytes(KeySize);
    QFile file(keyFileName);
    // NewOnly makes the open fail if the file already exists, so a key that stored values depend
    // on is not overwritten.
    if (key.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QByteArray existing = QFileInfo(keyFileName).isFile() ? readKey(keyFileName) : QByteArray();
        if (existing.isEmpty())
            *error = u"Δεν δημιουργήθηκε το κλειδί %1: %2"_s.arg(keyFileName, file.errorString());
        return existing;
    }
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (file.write(key) != KeySize || !file.flush()) {
        *error = u"Δεν γράφτηκε το κλειδί %1: %2"_s.arg(keyFileName, file.errorString());
        // A partial file left behind would make later calls stop at "not a key" instead of making
        // a new one.
        file.remove();
        return {};
    }
    return key;
}

auto bytesOf(const QByteArray &array)
{
    return reinterpret_cast<const unsigned char *>(array.constData());
}

QByteArray encrypt(const QByteArray &key, const QByteArray &plain)
{
    // GCM needs a fresh nonce for each encryption under the same key. It also makes the same text
    // give a different stored form each time.
    const QByteArray nonce = randomBytes(NonceSize);
    TCipherContext context = newContext();
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(TagSize, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    // The order is fixed: the tag can be fetched only after the final step has succeeded.
    if (nonce.isEmpty() || !context
        || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) != 1
        || EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(cipher.data()), &written,
                             bytesOf(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(cipher.data()) + written,
                               &finalWritten) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1)
        return {};
    return nonce + cipher.left(written + finalWritten) + tag;
}

// Empty when the tag does not match: another key or a changed value.
QByteArray decrypt(const QByteArray &key, const QByteArray &sealed, bool *ok)
{
    *ok = false;
    // With 27 bytes, for instance, mid() below would get the length -1, which means everything up
    // to the end.
    if (sealed.size() < NonceSize + TagSize)
        return {};
    const QByteArray nonce = sealed.left(NonceSize);
    const QByteArray cipher = sealed.mid(NonceSize, sealed.size() - NonceSize - TagSize);
    QByteArray tag = sealed.right(TagSize);
    TCipherContext context = newContext();
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    // The tag has to be set before the final step, which checks it. Until that step succeeds, the
    // decrypted bytes are unverified and are not handed out.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce)) != 1
        || EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &written,
                             bytesOf(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(plain.data()) + written,
                               &finalWritten) != 1)
        return {};
    *ok = true;
    return plain.left(written + finalWritten);
}

} // namespace

QString Oxal_ProtectedTextKeyFile(const QString &settingsFileName)
{
    const QFileInfo settings(settingsFileName);
    // Only the last suffix is dropped: app.local.ini gives app.local.key.
    return settings.absoluteDir().filePath(settings.completeBaseName() + u".key"_s);
}

bool Oxal_IsProtectedText(const QString &stored)
{
    return stored.startsWith(Prefix);
}

QString Oxal_ProtectText(const QString &text, const QString &keyFileName, QString *error)
{
    if (text.isEmpty())
        return {};
    QByteArray key = readKey(keyFileName);
    // A file that exists but does not read as a key is left alone and reported, not replaced.
    if (key.isEmpty() && !QFileInfo::exists(keyFileName))
        key = makeKey(keyFileName, error);
    else if (key.isEmpty())
        *error = u"Το αρχείο %1 δεν είναι κλειδί"_s.arg(keyFileName);
    if (key.isEmpty())
        return {};
    const QByteArray sealed = encrypt(key, text.toUtf8());
    if (sealed.isEmpty()) {
        *error = u"Η κρυπτογράφηση απέτυχε"_s;
        return {};
    }
    return Prefix + QString::fromLatin1(sealed.toBase64());
}

QString Oxal_RevealText(const QString &stored, const QString &keyFileName)
{
    if (!Oxal_IsProtectedText(stored))
        return stored;
    const QByteArray key = readKey(keyFileName);
    if (key.isEmpty())
        return {};
    // Without this option Qt skips characters outside the base64 alphabet instead of rejecting the
    // value here.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(Prefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    bool ok = false;
    const QByteArray plain = decoded ? decrypt(key, *decoded, &ok) : QByteArray();
    return ok ? QString::fromUtf8(plain) : QString();
}
