// The data-source descriptor a design stores, its connection string and its protected
// password: all of them come from the design file.
#include "FuzzSupport.h"

#include "data/table/ConnectionString.h"
#include "data/table/DataSourceDescriptor.h"
#include "data/table/DescriptorProtection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data, size));
    const QString clear = unprotectDescriptor(text);
    const std::optional<DataSourceDescriptor> d = DataSourceDescriptor::parse(clear);
    if (!d)
        return 0;
    if (!d->namesFile()) {
        ConnectionString::file(d->connection);
        ConnectionString::password(d->connection);
        isSelectQuery(d->query);
    }
    DataSourceDescriptor::parse(d->build());
    return 0;
}
