#include "elements/WmfDecoder.h"

#include "elements/PictureLoader.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/font.h>
#include <libwmf/gd.h>
#include <libwmf/ipa.h>
}

namespace {
// A malformed header may claim any size; keep the raster within a sane bound.
constexpr double kMaxPixels = 16.0 * 1024 * 1024;
constexpr unsigned kMaxSide = 8192;

uint16_t word(const QByteArray &b, int at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }

// libwmf finds its standard fonts by PostScript name, as file names in its font folders;
// point them at the metric-compatible Liberation faces (Symbol and Dingbats at DejaVu,
// which has the most symbols), where those are installed.
struct FontTable {
    std::vector<QByteArray> storage;
    std::vector<char *> dirs;
    std::vector<wmfMapping> ps;
};

const FontTable &fontTable()
{
    static FontTable table = [] {
        FontTable t;
        const char *folders[] = {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu"};
        const char *names[][2] = {
            {"Times-Roman", "LiberationSerif-Regular.ttf"},
            {"Times-Italic", "LiberationSerif-Italic.ttf"},
            {"Times-Bold", "LiberationSerif-Bold.ttf"},
            {"Times-BoldItalic", "LiberationSerif-BoldItalic.ttf"},
            {"Helvetica", "LiberationSans-Regular.ttf"},
            {"Helvetica-Oblique", "LiberationSans-Italic.ttf"},
            {"Helvetica-Bold", "LiberationSans-Bold.ttf"},
            {"Helvetica-BoldOblique", "LiberationSans-BoldItalic.ttf"},
            {"Courier", "LiberationMono-Regular.ttf"},
            {"Courier-Oblique", "LiberationMono-Italic.ttf"},
            {"Courier-Bold", "LiberationMono-Bold.ttf"},
            {"Courier-BoldOblique", "LiberationMono-BoldItalic.ttf"},
            {"Symbol", "DejaVuSans.ttf"},
            {"ZapfDingbats", "DejaVuSans.ttf"},
        };
        t.storage.reserve(std::size(folders) + std::size(names) * 2);
        for (const char *folder : folders) {
            if (QFile::exists(QString::fromLocal8Bit(folder)))
                t.storage.push_back(folder);
        }
        const size_t dirCount = t.storage.size();
        for (const auto &n : names) {
            for (size_t d = 0; d < dirCount; ++d) {
                if (QFile::exists(QString::fromLocal8Bit(t.storage[d] + '/' + n[1]))) {
                    t.storage.push_back(n[0]);
                    t.storage.push_back(n[1]);
                    break;
                }
            }
        }
        for (size_t d = 0; d < dirCount; ++d)
            t.dirs.push_back(t.storage[d].data());
        t.dirs.push_back(nullptr);
        for (size_t i = dirCount; i + 1 < t.storage.size(); i += 2) {
            wmfMapping m{};
            m.name = t.storage[i].data();
            m.mapping = t.storage[i + 1].data();
            m.encoding = FT_ENCODING_UNICODE;
            t.ps.push_back(m);
        }
        t.ps.push_back(wmfMapping{});
        return t;
    }();
    return table;
}

// The gd device paints its page white before the metafile plays; a metafile picture has no
// background of its own, so the page is made clear (gd's 7-bit alpha: 127) instead.
thread_local void (*t_whiteBegin)(wmfAPI *) = nullptr;

void clearBegin(wmfAPI *api)
{
    t_whiteBegin(api);
    const wmf_gd_t *device = WMF_GD_GetData(api);
    // The device's private data begins with its gd image.
    void *image = device->gd_data ? *static_cast<void **>(device->gd_data) : nullptr;
    int *pixels = image ? wmf_gd_image_pixels(image) : nullptr;
    if (!pixels)
        return;
    std::fill(pixels, pixels + size_t(device->width) * device->height, 0x7FFFFFFF);
}

// The gd device draws a character by setting the font's size and turn in FreeType, loading
// the character rendered, and copying its bitmap, without checking that the rendering
// worked: when FreeType gives up (a damaged font record, a character 145 times as wide as it
// is high and turned), the device reads a bitmap that isn't there. So each character is
// first rendered here as the device will render it, and text that doesn't render is left
// out. A font larger than twice the picture is left out too: its characters can't be shown
// in it, and each would cost a bitmap of up to hundreds of megabytes.
thread_local void (*t_deviceText)(wmfAPI *, wmfDrawText_t *) = nullptr;
thread_local bool t_textRenders = true;

void checkCharacter(wmfAPI *api, wmfDrawText_t *text)
{
    const wmf_gd_t *device = WMF_GD_GetData(api);
    wmfFont *font = text->dc ? text->dc->font : nullptr;
    FT_Face face = font ? WMF_FONT_FTFACE(font) : nullptr;
    if (!face) {
        t_textRenders = false;
        return;
    }
    // The device's scale from metafile units to pixels, and its single-precision sums
    const double across = double(device->bbox.BR.x) - double(device->bbox.TL.x);
    const double down = double(device->bbox.BR.y) - double(device->bbox.TL.y);
    const float heightPx = float(double(float(text->font_height)) * device->height / down);
    const float widthPx = float(double(float(text->font_height * text->font_ratio)) * device->width / across);
    const float ratio = widthPx / heightPx;
    const double largest = std::min(double(kMaxSide), 2.0 * std::max(device->width, device->height));
    if (!(std::abs(heightPx) <= largest) || !(std::abs(widthPx) <= largest) || !std::isfinite(ratio)) {
        t_textRenders = false;
        return;
    }
    FT_Set_Char_Size(face, FT_F26Dot6(64 * heightPx * ratio), FT_F26Dot6(64 * heightPx), 0, 0);
    // the escapement, in tenths of a degree
    const double theta = -(double(font->lfEscapement) / 10) * M_PI / 180;
    const double phi = std::atan2(std::sin(theta), ratio * std::cos(theta));
    FT_Matrix turn{FT_Fixed(std::cos(phi) * 0x10000L), FT_Fixed(std::sin(phi) * 0x10000L),
                   FT_Fixed(-std::sin(phi) * 0x10000L), FT_Fixed(std::cos(phi) * 0x10000L)};
    // The pen holds the fraction of a pixel where the character starts.
    const double x = (double(text->pt.x) - double(device->bbox.TL.x)) / across * device->width;
    const double y = (double(text->pt.y) - double(device->bbox.TL.y)) / down * device->height;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        t_textRenders = false;
        return;
    }
    FT_Vector pen{FT_Pos(std::floor((x - std::floor(x)) * 64)), FT_Pos(std::floor((y - std::floor(y)) * 64))};
    FT_Set_Transform(face, &turn, &pen);
    // The device passes the character as a (signed) char, as is.
    if (FT_Load_Char(face, FT_ULong(text->str[0]), FT_LOAD_RENDER) != 0)
        t_textRenders = false;
}

void checkedText(wmfAPI *api, wmfDrawText_t *text)
{
    t_textRenders = true;
    // A string is drawn a character at a time, each placed as libwmf places it.
    if (std::strlen(text->str) > 1)
        wmf_ipa_draw_text(api, text, checkCharacter);
    else
        checkCharacter(api, text);
    if (t_textRenders)
        t_deviceText(api, text);
}

class WmfSession {
public:
    WmfSession()
    {
        wmfAPI_Options options;
        std::memset(&options, 0, sizeof options);
        options.function = wmf_gd_function;
        unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        const FontTable &fonts = fontTable();
        if (fonts.ps.size() > 1) {
            options.fontdirs = const_cast<char **>(fonts.dirs.data());
            options.font.ps = const_cast<wmfMapping *>(fonts.ps.data());
            flags |= WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP;
        }
        if (wmf_api_create(&m_api, flags, &options) != wmf_E_None) {
            m_api = nullptr;
            return;
        }
        auto *functions = static_cast<wmfFunctionReference *>(m_api->function_reference);
        if (functions && functions->device_begin && functions->device_begin != clearBegin) {
            t_whiteBegin = functions->device_begin;
            functions->device_begin = clearBegin;
        }
        if (functions && functions->draw_text && functions->draw_text != checkedText) {
            t_deviceText = functions->draw_text;
            functions->draw_text = checkedText;
        }
    }
    ~WmfSession()
    {
        if (m_api) {
            if (m_open)
                wmf_mem_close(m_api);
            wmf_api_destroy(m_api);
        }
    }
    WmfSession(const WmfSession &) = delete;
    WmfSession &operator=(const WmfSession &) = delete;

    wmfAPI *api() const { return m_api; }
    bool open(QByteArray &bytes)
    {
        m_open = wmf_mem_open(m_api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) == wmf_E_None;
        return m_open;
    }

private:
    wmfAPI *m_api = nullptr;
    bool m_open = false;
};

// The header's size of the largest record (in 16-bit words) is what libwmf allocates its
// record buffer by; no record can be larger than the file, so a larger value (up to 8 GB in a
// damaged file) is cut to the file's size before libwmf sees it.
void clampLargestRecord(QByteArray &data)
{
    const int header = uint8_t(data[0]) == 0xD7 ? 22 : 0; // after the placeable header
    const int field = header + 12;
    if (data.size() < field + 4)
        return;
    const uint32_t stated = uint32_t(word(data, field)) | (uint32_t(word(data, field + 2)) << 16);
    const uint32_t fileWords = uint32_t((data.size() - header) / 2);
    if (stated <= fileWords)
        return;
    for (int i = 0; i < 4; ++i)
        data[field + i] = char((fileWords >> (8 * i)) & 0xFF);
}

uint32_t dword(const QByteArray &b, int at) { return uint32_t(word(b, at)) | (uint32_t(word(b, at + 2)) << 16); }

// Where the bitmap of a record that carries one starts, counted from the record's first
// parameter; -1 for records without one. A bit-block record without a bitmap is three words
// longer than its function's parameter count.
int bitmapOffset(uint16_t function, uint32_t recordWords)
{
    switch (function) {
    case 0x0142: return 4;                           // DIBCREATEPATTERNBRUSH: style, usage
    case 0x0940: return recordWords == 12 ? -1 : 16; // DIBBITBLT
    case 0x0B41: return recordWords == 14 ? -1 : 20; // DIBSTRETCHBLT
    case 0x0F43:
        return 22; // STRETCHDIB
    // SETDIBTODEV may hold only some of its scan lines: not checked.
    default: return -1;
    }
}

// Whether a bitmap header says no more than its record holds. libwmf trusts the header: one
// that claims a bitmap larger than the record (or than memory) makes it read past the record
// or spin for minutes after the allocation it asked for failed.
bool bitmapFits(const QByteArray &data, int at, int bytes)
{
    if (bytes < 12)
        return false;
    const uint32_t headerSize = dword(data, at);
    int64_t width = 0, height = 0, bitCount = 0, compression = 0, imageSize = 0;
    if (headerSize == 12) { // the old core header
        width = word(data, at + 4);
        height = word(data, at + 6);
        bitCount = word(data, at + 10);
    } else {
        if (headerSize < 40 || int64_t(headerSize) > bytes)
            return false;
        width = int32_t(dword(data, at + 4));
        height = int32_t(dword(data, at + 8));
        bitCount = word(data, at + 14);
        compression = dword(data, at + 16);
        imageSize = dword(data, at + 20);
        if (height < 0)
            height = -height;
    }
    if (width <= 0 || height <= 0 || double(width) * double(height) > kMaxPixels || bitCount == 0 || bitCount > 32)
        return false;
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const int64_t pixelBytes = compression == 0 || compression == 3 ? rowBytes * height : imageSize;
    return int64_t(headerSize) + pixelBytes <= bytes;
}

// Whether every bitmap fits its record (a record cut short by the end of the file holds only
// what is there). Anything else in the records is libwmf's to read.
bool bitmapsFit(const QByteArray &data)
{
    const int header = uint8_t(data[0]) == 0xD7 ? 22 : 0;
    if (data.size() < header + 18)
        return true;                                           // no records: libwmf refuses the file itself
    int64_t at = header + 2 * int64_t(word(data, header + 2)); // the header's own size, in words
    while (at + 6 <= data.size()) {
        const int64_t recordWords = dword(data, int(at));
        const uint16_t function = word(data, int(at + 4));
        if (recordWords < 3 || function == 0)
            return true; // libwmf stops there
        const int64_t recordBytes = std::min<int64_t>(recordWords * 2, data.size() - at);
        const int offset = bitmapOffset(function, uint32_t(recordWords));
        if (offset >= 0 && !bitmapFits(data, int(at + 6 + offset), int(recordBytes - 6 - offset)))
            return false;
        at += recordWords * 2;
    }
    return true;
}
} // namespace

void installInProcessMetafiles()
{
    setInProcessMetafileDecoder([](const QByteArray &bytes) { return decodeWmf(bytes); });
}

QImage decodeWmf(const QByteArray &bytes, double dotsPerInch)
{
    if (!looksLikeWmf(bytes))
        return {};
    if (!bitmapsFit(bytes))
        return {};
    QByteArray data = bytes; // libwmf reads through a non-const pointer
    clampLargestRecord(data);
    WmfSession session;
    if (!session.api() || !session.open(data))
        return {};
    wmfAPI *api = session.api();
    wmfD_Rect bbox;
    if (wmf_scan(api, 0, &bbox) != wmf_E_None)
        return {};
    unsigned width = 0, height = 0;
    if (wmf_display_size(api, &width, &height, dotsPerInch, dotsPerInch) != wmf_E_None || width == 0 || height == 0)
        return {};
    const double pixels = double(width) * height;
    if (pixels > kMaxPixels || width > kMaxSide || height > kMaxSide) {
        const double shrink =
            std::max({std::sqrt(pixels / kMaxPixels), double(width) / kMaxSide, double(height) / kMaxSide});
        width = std::max(1u, unsigned(width / shrink));
        height = std::max(1u, unsigned(height / shrink));
    }

    wmf_gd_t *device = WMF_GD_GetData(api);
    device->type = wmf_gd_image;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    if (wmf_play(api, 0, &bbox) != wmf_E_None || !device->gd_image)
        return {};
    // The played picture is handed out and no longer the device's own; handed back (the
    // device's private data begins with its gd image), the device frees it when the session
    // ends, whichever way this function returns.
    void *played = std::exchange(device->gd_image, nullptr);
    if (device->gd_data)
        *static_cast<void **>(device->gd_data) = played;
    const int *pixelsIn = wmf_gd_image_pixels(played);
    if (!pixelsIn)
        return {};

    QImage image(int(width), int(height), QImage::Format_ARGB32);
    for (unsigned y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (unsigned x = 0; x < width; ++x) {
            const int p = pixelsIn[size_t(y) * width + x];
            // gd keeps 7 bits of transparency: 0 opaque, 127 clear
            const int alpha = 255 - (((p >> 24) & 0x7F) * 255 + 63) / 127;
            line[x] = qRgba((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, alpha);
        }
    }
    return image;
}
