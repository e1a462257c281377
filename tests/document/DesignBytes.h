#pragma once
// Builds design-file bytes by hand for tests: little-endian integers, length-prefixed
// strings and the empty design's header and tail, so a test can state a file byte by byte.
#include "platform/CArchive.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>

class DesignBytes {
public:
    DesignBytes &u8(uint8_t v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    DesignBytes &u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    DesignBytes &u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    DesignBytes &i32(int32_t v) { return u32(uint32_t(v)); }
    DesignBytes &raw(const QByteArray &b)
    {
        m_bytes.append(b);
        return *this;
    }
    DesignBytes &hex(const char *h) { return raw(QByteArray::fromHex(h)); }
    // A string shorter than 255 bytes: its length byte and the bytes.
    DesignBytes &str(const QByteArray &s) { return u8(uint8_t(s.size())).raw(s); }
    // The class reference of a class met for the first time.
    DesignBytes &newClass(const QByteArray &name, uint16_t schema = 0)
    {
        return u16(0xFFFF).u16(schema).u16(uint16_t(name.size())).raw(name);
    }
    DesignBytes &header(const QByteArray &tag = "dsgf", uint32_t version = 201, int32_t kind = 0)
    {
        return str("Tessellator").str("Orvanite Systems").str(tag).u32(version).i32(kind);
    }
    // A common block with the given bounds, everything else as a new rectangle has it.
    DesignBytes &commonBlock(int32_t l, int32_t t, int32_t r, int32_t b, int32_t side = 1)
    {
        u32(0x000000).u32(0xFFFFFF).u32(0x0000FF).i32(0);
        i32(l).i32(t).i32(r).i32(b);
        return i32(0).i32(1).i32(0).i32(1).i32(0).i32(0).i32(side);
    }
    // The tail of a design with default values in the layout of `version`.
    DesignBytes &tail(uint32_t version = 201, const QByteArray &descriptor = {})
    {
        u32(0xFFFFFF).u32(0xFFFFFF).u32(0xC8C8C8).i32(6).i32(400).i32(200);
        if (version >= 200)
            i32(850).i32(1100);
        i32(0);
        if (version >= 200)
            str(descriptor);
        return *this;
    }
    const QByteArray &bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
