#pragma once
// The header page of an Access database file. Its fields from offset 0x18 on are masked
// with a fixed RC4 keystream; the database password is kept there in a known obfuscated
// form (Jet 3: 20 bytes of the code page; Jet 4 and later: 20 UTF-16 characters, further
// masked with the creation date), and a non-zero encoding key means the pages are
// encrypted. The password is never logged or shown; comparing it takes the same time
// whatever the bytes.
#include <QByteArray>
#include <QString>
#include <optional>

struct AccessHeader {
    int version = 0;        // 0 Jet 3, 1 Jet 4, 2 and up the .accdb engine
    bool encrypted = false; // the encoding key is set
    QByteArray password;    // the password field, unmasked; zero up to the end without a password

    // Nothing when the file is too short or not an Access database.
    static std::optional<AccessHeader> read(const QString &path);

    // Whether `given` opens the database: always without a password, else exactly the one stored.
    bool accepts(const QString &given) const;
};
