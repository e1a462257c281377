/*
 * Swaps the password value of a descriptor between clear text and an encrypted form. Both
 * directions read the value with ConnectionString::password, write it back with withPassword and
 * take the key from userKey, which reads the key file on each call. Only protecting may create
 * that file. When the key can't be had or decryption fails, the result is a descriptor with an
 * empty password, not an error.
 */
#include "data/table/DescriptorProtection.h"

#include "data/table/ConnectionString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

namespace {
const QString kMarker = QStringLiteral("protected:");

QString &keyFileOverride()
{
    static QString path;
    return path;
}

// The user's key, made on first use. Empty when it can't be had.
QByteArray userKey(bool create)
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0)
        return {};
    const QString path = descriptorKeyFile();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray key = file.readAll();
        // A file of another size gives no key and is left as it is; a fresh key couldn't open
        // values stored under an earlier one.
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        return {};
    }
    if (!create)
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    // Owner-only from the moment the file exists.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(key) != key.size())
        return {};
    return key;
}
} // namespace

QString descriptorKeyFile()
{
    // An empty override means the default location, so setting an empty path undoes an earlier
    // one.
    if (!keyFileOverride().isEmpty())
        return keyFileOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/descriptor.key");
}

void setDescriptorKeyFile(const QString &path) { keyFileOverride() = path; }

QString protectDescriptor(const QString &descriptor)
{
    const QString clear = ConnectionString::password(descriptor);
    // A value that already has the marker passes through, so protecting twice doesn't encrypt
    // twice.
    if (clear.isEmpty() || clear.startsWith(kMarker))
        return descriptor;
    const QByteArray key = userKey(true);
    if (key.isEmpty())
        return ConnectionString::withPassword(descriptor, QString()); // never store it in clear
    const QByteArray message = clear.toUtf8();
    // The nonce (24 bytes) comes first, then the tag (16) and the ciphertext, as long as the
    // message: an 8-byte password makes 48 bytes, or 64 base64 characters.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A nonce must not repeat under one key, so each call draws a new one and the same password
    // gives different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    // Base64 holds neither ";" nor "::", so the descriptor's structure stays as it was.
    return ConnectionString::withPassword(descriptor, kMarker + QString::fromLatin1(box.toBase64()));
}

QString unprotectDescriptor(const QString &descriptor)
{
    const QString stored = ConnectionString::password(descriptor);
    if (!stored.startsWith(kMarker))
        return descriptor; // no password, or one in clear from an older file
    const QByteArray box = QByteArray::fromBase64(stored.mid(kMarker.size()).toLatin1());
    const QByteArray key = userKey(false);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The length test must come before the subtraction below, which would go negative for a
    // shorter box.
    if (key.isEmpty() || box.size() < overhead)
        return ConnectionString::withPassword(descriptor, QString());
    QByteArray message(box.size() - overhead, Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    // The length passed covers tag and ciphertext but not the nonce. A nonzero result means the
    // tag didn't match, as with another key or a changed byte.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData())) != 0)
        return ConnectionString::withPassword(descriptor, QString());
    return ConnectionString::withPassword(descriptor, QString::fromUtf8(message));
}
