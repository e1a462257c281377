#pragma once
// Writes small .xls files for the tests: records into a BIFF stream, the stream into an OLE2
// compound file with libgsf (or left bare, as Excel 3.0 and 4.0 wrote it).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <initializer_list>

namespace xlstest {

inline QByteArray u8(int v) { return QByteArray(1, char(v & 0xFF)); }
inline QByteArray u16(int v) { return u8(v) + u8(v >> 8); }
inline QByteArray u32(uint32_t v) { return u16(int(v & 0xFFFF)) + u16(int(v >> 16)); }
inline QByteArray f64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    return u32(uint32_t(bits)) + u32(uint32_t(bits >> 32));
}

inline QByteArray record(int type, const QByteArray &body) { return u16(type) + u16(int(body.size())) + body; }

// BIFF8 strings: 16-bit count, options, characters (one byte each when all fit, else UTF-16).
inline QByteArray unicodeChars(const QString &s, bool wide)
{
    QByteArray out;
    for (const QChar ch : s)
        out += wide ? u16(ch.unicode()) : u8(ch.unicode());
    return out;
}
inline QByteArray unicodeString(const QString &s, bool wide = false)
{
    return u16(int(s.size())) + u8(wide ? 1 : 0) + unicodeChars(s, wide);
}
inline QByteArray shortUnicodeString(const QString &s) { return u8(int(s.size())) + u8(0) + unicodeChars(s, false); }

// The start of every cell record.
inline QByteArray cellHead(int row, int column, int xf = 0) { return u16(row) + u16(column) + u16(xf); }

// A FORMULA record whose cached result is a number, or the special results (type 0 text,
// 1 Boolean, 2 error, 3 empty text) with their value byte.
inline QByteArray formulaNumber(int type, int row, int column, double value, int xf = 0)
{
    return record(type, cellHead(row, column, xf) + f64(value) + u16(0) + u32(0) + u16(0));
}
inline QByteArray formulaSpecial(int type, int row, int column, int kind, int value = 0)
{
    return record(type, cellHead(row, column) + u8(kind) + u8(0) + u8(value) + u8(0) + u8(0) + u8(0) + u16(0xFFFF) +
                            u16(0) + u32(0) + u16(0));
}

// A BIFF5/BIFF8 workbook with one worksheet "Sheet1": `globals` go after the BOF, `cells`
// into the sheet. BIFF8 when `biff8`, else BIFF5 (byte strings, `codePage` as given).
inline QByteArray workbookStream(const QByteArray &globals, const QByteArray &cells, bool biff8 = true)
{
    const QByteArray bof = u16(biff8 ? 0x0600 : 0x0500) + u16(0x0005) + QByteArray(biff8 ? 12 : 4, '\0');
    const QByteArray sheetBof = u16(biff8 ? 0x0600 : 0x0500) + u16(0x0010) + QByteArray(biff8 ? 12 : 4, '\0');
    const QByteArray name = biff8 ? shortUnicodeString(QStringLiteral("Sheet1")) : u8(6) + QByteArray("Sheet1");
    const QByteArray head = record(0x0809, bof) + globals;
    const qsizetype boundSheetSize = 4 + 6 + name.size();
    const QByteArray sheetsAt = head + QByteArray(boundSheetSize, '\0') + record(0x000A, {});
    const QByteArray boundSheet = record(0x0085, u32(uint32_t(sheetsAt.size())) + u8(0) + u8(0) + name);
    return head + boundSheet + record(0x000A, {}) + record(0x0809, sheetBof) + cells + record(0x000A, {});
}

// XF records: the first `count` of them with format 0, then one per format number given.
inline QByteArray styles(std::initializer_list<int> formats, bool biff8 = true)
{
    QByteArray out;
    for (const int f : formats)
        out += record(0x00E0, u16(0) + u16(f) + QByteArray(biff8 ? 16 : 12, '\0'));
    return out;
}

// The stream as an OLE2 compound file, under the stream name BIFF8 ("Workbook") or BIFF5 ("Book") uses.
inline QByteArray oleFile(const QByteArray &stream, const char *name = "Workbook")
{
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
    GsfOutput *memory = gsf_output_memory_new();
    GsfOutfile *ole = gsf_outfile_msole_new(memory);
    GsfOutput *child = gsf_outfile_new_child(ole, name, FALSE);
    gsf_output_write(child, size_t(stream.size()), reinterpret_cast<const guint8 *>(stream.constData()));
    gsf_output_close(child);
    g_object_unref(child);
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    const QByteArray out(reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
                         qsizetype(gsf_output_size(memory)));
    g_object_unref(memory);
    return out;
}

} // namespace xlstest
