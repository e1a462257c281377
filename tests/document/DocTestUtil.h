#pragma once
// Small helpers for document tests: a document to bytes and back, and files in a scratch folder.
#include "document/CVellixDoc.h"
#include "platform/CArchive.h"

#include <QFile>
#include <QTemporaryDir>

inline QByteArray documentBytes(CVellixDoc &doc)
{
    QByteArray out;
    CArchive ar(out);
    doc.serialize(ar);
    return out;
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
