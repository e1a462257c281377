#pragma once
// The Access password inside a descriptor that goes into a saved design is stored
// encrypted (libsodium secretbox) under a key kept in a file of the user's own
// (mode 0600, in the settings folder). The stored value is "protected:" followed by the
// base64 of nonce and ciphertext; a clear password from an older file is taken as it is.
#include <QString>

// The descriptor as it is written into a design: its password value protected.
// A descriptor without a password entry, or with an empty password, is returned unchanged.
QString protectDescriptor(const QString &descriptor);
// The descriptor as read from a design: a protected password restored. One that can't be
// restored (another user's key, a damaged value) becomes empty.
QString unprotectDescriptor(const QString &descriptor);

// The key file; tests and portable set-ups may point it elsewhere (empty: the default).
QString descriptorKeyFile();
void setDescriptorKeyFile(const QString &path);
