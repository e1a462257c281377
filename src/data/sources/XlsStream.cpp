#include "data/sources/XlsStream.h"

#include <QFile>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

namespace {
// Larger than any workbook Excel 97-2003 can write (its sheets stop at 65,536 rows).
constexpr qint64 kMaxFileSize = 512ll * 1024 * 1024;

constexpr char kOleMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// Drops a GLib object reference when it goes out of scope.
template <typename T> struct GObjectRef {
    T *p = nullptr;
    ~GObjectRef()
    {
        if (p)
            g_object_unref(p);
    }
};

// A damaged compound file makes libgsf log warnings and failed checks while it is read; the
// reader reports the failure itself. Whether anything was logged tells a damaged directory
// (libgsf leaves out an entry it can't read, the workbook stream among them) from a file
// that holds no workbook.
class QuietGLog {
public:
    QuietGLog()
    {
        for (int i = 0; i < 2; ++i)
            m_ids[i] = g_log_set_handler(
                kDomains[i], GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                [](const gchar *, GLogLevelFlags, const gchar *, gpointer logged) {
                    *static_cast<bool *>(logged) = true;
                },
                &m_logged);
    }
    ~QuietGLog()
    {
        for (int i = 0; i < 2; ++i)
            g_log_remove_handler(kDomains[i], m_ids[i]);
    }
    QuietGLog(const QuietGLog &) = delete;
    QuietGLog &operator=(const QuietGLog &) = delete;

    bool logged() const { return m_logged; }

private:
    static constexpr const char *kDomains[2] = {"libgsf:msole", nullptr};
    guint m_ids[2] = {};
    bool m_logged = false;
};

XlsStreamResult readOleStream(const QByteArray &file, QByteArray &stream)
{
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;
    const QuietGLog quiet;
    GObjectRef<GsfInput> input{
        gsf_input_memory_new(reinterpret_cast<const guint8 *>(file.constData()), gsf_off_t(file.size()), FALSE)};
    if (!input.p)
        return XlsStreamResult::Unreadable;
    GError *error = nullptr;
    GObjectRef<GsfInfile> ole{gsf_infile_msole_new(input.p, &error)};
    if (error)
        g_error_free(error);
    if (!ole.p)
        return XlsStreamResult::Unreadable;
    // The BIFF8 stream wins over a BIFF5 one kept beside it for older programs.
    GObjectRef<GsfInput> child;
    for (const char *name : {"Workbook", "Book"}) {
        const int count = gsf_infile_num_children(ole.p);
        for (int i = 0; i < count && !child.p; ++i) {
            const char *childName = gsf_infile_name_by_index(ole.p, i);
            if (childName && g_ascii_strcasecmp(childName, name) == 0)
                child.p = gsf_infile_child_by_index(ole.p, i);
        }
        if (child.p)
            break;
    }
    if (!child.p)
        return quiet.logged() ? XlsStreamResult::Unreadable : XlsStreamResult::NotAWorkbook;
    const gsf_off_t size = gsf_input_size(child.p);
    if (size < 0 || size > kMaxFileSize)
        return XlsStreamResult::Unreadable;
    stream.resize(qsizetype(size));
    if (size > 0 && !gsf_input_read(child.p, size_t(size), reinterpret_cast<guint8 *>(stream.data())))
        return XlsStreamResult::Unreadable;
    return XlsStreamResult::Ok;
}
} // namespace

XlsStreamResult readXlsStream(const QString &path, QByteArray &stream)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return XlsStreamResult::Unreadable;
    if (file.size() > kMaxFileSize)
        return XlsStreamResult::Unreadable;
    const QByteArray data = file.readAll();
    if (data.startsWith(QByteArray::fromRawData(kOleMagic, 8)))
        return readOleStream(data, stream);
    // A bare stream starts with a BOF record: 0x0009, 0x0209, 0x0409 or 0x0809.
    if (data.size() >= 4 && data[0] == 0x09 &&
        (data[1] == 0x00 || data[1] == 0x02 || data[1] == 0x04 || data[1] == 0x08)) {
        stream = data;
        return XlsStreamResult::Ok;
    }
    return XlsStreamResult::NotAWorkbook;
}
