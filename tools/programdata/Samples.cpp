// The sample designs Explore Samples opens, some of them linked to a small address list kept
// beside them (the link names the file alone, so it is found in the design's own folder).
#include "Designs.h"

#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace ProgramData {

namespace {
// No line break after the last record: the delimited reader takes a final CR LF as an empty record.
const char *kAddresses = "Name,Address,City\r\n"
                         "Jane Sample,123 Any Street,\"Springfield, ST 12345\"\r\n"
                         "John Example,45 Oak Avenue,\"Riverton, ST 23456\"\r\n"
                         "Maria Placeholder,7 Hill Road,\"Lakeside, ST 34567\"\r\n"
                         "Sam Specimen,890 Elm Court,\"Brookfield, ST 45678\"\r\n"
                         "Alex Demo,12 Harbour View,\"Port Town, ST 54321\"\r\n"
                         "Chris Model,3 Mill Lane,\"Fairview, ST 65432\"\r\n"
                         "Pat Instance,56 Park Place,\"Greenville, ST 76543\"\r\n"
                         "Robin Trial,78 Station Street,\"Westfield, ST 87654\"\r\n"
                         "Lee Mockup,9 Garden Way,\"Easton, ST 98765\"\r\n"
                         "Kim Testcase,101 River Drive,\"Northbridge, ST 10293\"\r\n"
                         "Dana Pattern,22 Bay Road,\"Southport, ST 20394\"\r\n"
                         "Jo Template,5 Castle Hill,\"Kingsford, ST 30495\"";

bool writeText(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}
} // namespace

bool writeSamples(const QString &folder)
{
    QDir().mkpath(folder);
    auto path = [&](const char *name) { return folder + QLatin1Char('/') + QString::fromUtf8(name); };
    bool ok = writeText(path("addresses.csv"), kAddresses);

    Design labels = addressLabel();
    labels.link(
        DataSourceDescriptor::delimitedText(QStringLiteral("addresses.csv"), QStringLiteral(","), true).build());
    ok = labels.save(path("Address Labels.dsgf")) && ok;

    // The same labels over the same list kept as a LibreOffice Calc spreadsheet (addresses.ods,
    // made with LibreOffice from addresses.csv and kept as it is, not written here).
    Design calcLabels = addressLabel();
    calcLabels.link(
        DataSourceDescriptor::excelDb(ConnectionString::forExcel(QStringLiteral("addresses.ods"), QString()),
                                      QStringLiteral("SELECT * FROM [addresses$]"))
            .build());
    ok = calcLabels.save(path("Address Labels from Calc.dsgf")) && ok;

    // The QR code holds the whole address: name, street and town joined.
    Design qrLabels = narrowAddressLabel();
    qrLabels.barcode(QRect(186, 12, 70, 70), QStringLiteral("QR Code"), QStringLiteral("Jane Sample"),
                     QStringLiteral("0-1-2"));
    qrLabels.link(
        DataSourceDescriptor::delimitedText(QStringLiteral("addresses.csv"), QStringLiteral(","), true).build());
    ok = qrLabels.save(path("Address Labels with QR Code.dsgf")) && ok;

    Design shipping = shippingLabel();
    shipping.barcode(QRect(305, 50, 80, 80), QStringLiteral("QR Code"),
                     QStringLiteral("https://track.example.com/p/PCL-2026-000417"));
    shipping.barcode(QRect(172, 266, 122, 56), QStringLiteral("Code 128"), QStringLiteral("PCL-2026-000417"));
    shipping.link(
        DataSourceDescriptor::delimitedText(QStringLiteral("addresses.csv"), QStringLiteral(","), true).build());
    ok = shipping.save(path("Shipping Label.dsgf")) && ok;

    Design badge = conferenceBadge();
    ok = badge.save(path("Conference Badge.dsgf")) && ok;

    Design postcard = greetingsPostcard();
    postcard.onSide(2);
    postcard.background(backgroundPicture(QStringLiteral("Mint Gradient"), QSize(120, 80)));
    ok = postcard.save(path("Summer Postcard.dsgf")) && ok;

    Design flyer = eventFlyer();
    ok = flyer.save(path("Festival Flyer.dsgf")) && ok;

    Design envelope = logoEnvelope();
    ok = envelope.save(path("Studio Envelope.dsgf")) && ok;

    Design sign = yardSaleSign();
    ok = sign.save(path("Yard Sale Sign.dsgf")) && ok;
    return ok;
}

} // namespace ProgramData
