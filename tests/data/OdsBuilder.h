#pragma once
// Writes a minimal OpenDocument spreadsheet around hand-written sheets (the inside of
// <office:spreadsheet>), packaged as an OpenDocument package begins: the uncompressed
// "mimetype" entry first.
#include "XlsxBuilder.h"

namespace datatest {
inline QByteArray odsContent(const QByteArray &spreadsheet)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
           "office:version=\"1.3\"><office:automatic-styles/><office:body><office:spreadsheet>" +
           spreadsheet + "</office:spreadsheet></office:body></office:document-content>";
}

// One sheet named `name` holding `rows` (table:table-row elements).
inline QByteArray odsSheet(const QByteArray &name, const QByteArray &rows)
{
    return "<table:table table:name=\"" + name + "\"><table:table-column table:number-columns-repeated=\"1024\"/>" +
           rows + "</table:table>";
}

// A package with `content` as content.xml (a whole part: odsContent or anything else).
inline bool writeOds(const QString &path, const QByteArray &content,
                     const QByteArray &mimetype = "application/vnd.oasis.opendocument.spreadsheet")
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    addZipPart(z, "mimetype", mimetype);
    zip_set_file_compression(z, 0, ZIP_CM_STORE, 0);
    addZipPart(z, "content.xml", content);
    addZipPart(z, "META-INF/manifest.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
               "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
               "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"" +
                   mimetype +
                   "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
                   "manifest:media-type=\"text/xml\"/></manifest:manifest>");
    return zip_close(z) == 0;
}
} // namespace datatest
