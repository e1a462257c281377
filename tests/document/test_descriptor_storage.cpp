/*
 * Saves a design whose data source descriptor carries a password, reads the raw bytes of the file,
 * then opens it in a second document and turns the descriptor back into clear text. The key file
 * set first serves both the save and the way back, and the setting is cleared again at the end.
 */
#include "data/DataTestSupport.h"
#include "data/table/DescriptorProtection.h"
#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A design linked to a password-protected database keeps the password out of the file.
TEST(DescriptorStorage, SavedDesignHoldsNoClearPassword)
{
    QTemporaryDir dir;
    setDescriptorKeyFile(dir.filePath(QStringLiteral("key/descriptor.key")));
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    const QString clear = datatest::accessDescriptor(QStringLiteral("/nowhere/a.mdb"),
                                                     QStringLiteral("SELECT * FROM T"), QStringLiteral("open sesame"));
    const QString path = dir.filePath(QStringLiteral("linked.dsgf"));
    {
        CVellixDoc doc;
        doc.setDescriptor(clear);
        ASSERT_TRUE(doc.onSaveDocument(path));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("open sesame"));
    EXPECT_TRUE(bytes.contains("Password=protected:"));

    // The first document is gone by now, so this one has just the file to go by.
    CVellixDoc again;
    ASSERT_TRUE(again.onOpenDocument(path));
    EXPECT_EQ(unprotectDescriptor(again.descriptor()), clear);
    setDescriptorKeyFile({});
}
