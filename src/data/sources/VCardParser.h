#pragma once
// Reads a vCard file (versions 2.1, 3.0 and 4.0) a card at a time. Lines end at LF or CR LF;
// a line starting with a blank or a tab continues the one before (without that character),
// and a quoted-printable value ending in "=" goes on in the next line. Each property is split
// into its group, name, parameters and value; the value is decoded (quoted-printable in its
// CHARSET, else UTF-8; backslash escapes) and split into its components. Base64 values
// (photos, keys) are skipped. A card inside a card (an AGENT) belongs to the card around it.
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct VCardProperty {
    QString group;          // "item1" of "item1.ADR"; empty without one
    QString name;           // upper case: "ADR", "TEL"
    QStringList types;      // lower case: the TYPE values and the bare parameters of 2.1 ("home", "pref")
    int pref = 0;           // the PREF=n parameter (1 the most preferred); 0 without one
    QString label;          // the LABEL parameter (a 4.0 address's label)
    QStringList components; // the value split at its unescaped semicolons, each one unescaped

    // The value as one text (the components joined again by semicolons).
    QString text() const { return components.join(QLatin1Char(';')); }
};

struct VCard {
    std::vector<VCardProperty> properties;
};

class VCardParser {
public:
    // Only the properties named in `wanted` (upper case) are kept; the others are read past
    // without being held, however long they are.
    VCardParser(QIODevice &device, QStringList wanted);
    ~VCardParser();
    VCardParser(const VCardParser &) = delete;
    VCardParser &operator=(const VCardParser &) = delete;

    // The next card of the file (one cut short by the end of the file too); false when
    // there is none.
    bool next(VCard &card);

    // The longest logical line held, in bytes; what a longer property holds beyond it is dropped.
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;

private:
    class Lines;
    bool nextLogicalLine(QByteArray &line);

    std::unique_ptr<Lines> m_lines;
    QStringList m_wanted;
};

// The value of a line's parameters and text, decoded (exposed for the tests).
namespace VCardText {
// Quoted-printable bytes decoded ("=XX"; a "=" before anything else is kept as it is).
QByteArray decodeQuotedPrintable(QByteArrayView bytes);
// Text in a character set: UTF-8 when none is named (bytes that aren't UTF-8 are read as
// Windows-1252), ISO-8859-1 and Windows-1252 as Windows-1252, others by name.
QString decode(QByteArrayView bytes, const QByteArray &charset);
// A value split at its unescaped semicolons; "\," "\;" "\\" and "\n" or "\N" unescaped.
QStringList components(const QString &value);
} // namespace VCardText
