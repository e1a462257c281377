/*
 * Saves designs into a temporary folder while a scripted chooser answers the file dialog and a
 * recording prompt collects the messages. An empty path makes doSave ask the chooser, a given path
 * goes straight to the write, and onSaveDocument is called directly where the dialog plays no
 * part. Each test makes its SaveSeams before the document under test, because they replace shared
 * services and the shared working folder until they are destroyed. The outcome is then read from
 * the files on disk and from the document's path, title and modified flag.
 */
#include "document/DocTestUtil.h"
#include "elements/Shapes.h"
#include "platform/AppContext.h"
#include "platform/IBusyIndicator.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// The seams of a Save As: a scripted file chooser, a recording prompt, a working folder.
struct SaveSeams {
    QTemporaryDir dir;
    ScriptedFileChooser chooser;
    RecordingPrompt rec;
    // Declared after chooser and rec: members are destroyed in reverse order, so the scopes end
    // while the objects they refer to still exist.
    ScopedFileChooser chooserScope{chooser};
    ScopedPrompt promptScope{rec};
    // Read before the constructor body replaces the setting. The destructor puts it back, since a
    // successful save changes it too and would affect later tests.
    QString oldWorkingFolder = appContext().workingFolder;
    SaveSeams() { appContext().workingFolder = dir.path(); }
    ~SaveSeams() { appContext().workingFolder = oldWorkingFolder; }
};

// An element whose record can't be written, to make a save fail half-way.
class FailingElement : public CElement {
public:
    // The name of a real class, so that the failure comes from writing the record and not from the
    // name.
    const char *className() const override { return "CRectangle"; }
    // Not an archive exception, so the save has to turn other exceptions into a failed save as
    // well.
    void Serialize(CArchive &) override { throw std::runtime_error("write failed"); }
};

// Records each begin and end with whether the watched file was there at that moment.
class RecordingBusyIndicator : public IBusyIndicator {
public:
    void begin() override { calls << QStringLiteral("begin ") + state(); }
    void end() override { calls << QStringLiteral("end ") + state(); }
    // Has to be set before the save, because state() looks for this path at each call.
    QString watched;
    QStringList calls;

private:
    QString state() const { return QFile::exists(watched) ? QStringLiteral("written") : QStringLiteral("absent"); }
};
} // namespace

TEST(SaveAs, NeverSavedDesignProposesItsTitle)
{
    struct Case {
        QString title;
        QString proposed;
    };
    const Case cases[] = {
        {"Label1", "Label1"}, {"a/b", "Untitled"},  {"50%", "Untitled"},        {"#1", "Untitled"},
        {"a;b", "Untitled"},  {"a\\b", "Untitled"}, {"Fine name", "Fine name"},
    };
    for (const Case &c : cases) {
        SaveSeams s;
        CVellixDoc doc;
        doc.setTitle(c.title);
        doc.setModified();
        EXPECT_FALSE(doc.doSave(QString())); // cancelled
        ASSERT_EQ(s.chooser.requests().size(), 1u);
        const FileChoice &r = s.chooser.requests().front();
        EXPECT_EQ(r.proposedName, c.proposed) << c.title.toStdString();
        EXPECT_EQ(r.mode, FileChoice::Mode::Save);
        EXPECT_EQ(r.filter, QStringLiteral("Label Files (*.dsgf)|*.dsgf; |All Files (*.*)|*.*|"));
        EXPECT_EQ(r.selectedFilter, 0);
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("dsgf"));
        EXPECT_EQ(r.startFolder, s.dir.path());
        EXPECT_TRUE(r.overwritePrompt);
        // Cancelled: nothing changed.
        EXPECT_TRUE(doc.isModified());
        EXPECT_TRUE(doc.pathName().isEmpty());
        EXPECT_EQ(doc.title(), c.title);
        EXPECT_TRUE(s.rec.entries().empty());
        EXPECT_EQ(appContext().workingFolder, s.dir.path());
    }
}

TEST(SaveAs, SavedDesignProposesItsPath)
{
    SaveSeams s;
    CVellixDoc doc;
    doc.setPathName(s.dir.filePath("old.dsgf"));
    // No answer is scripted, so this is cancelled too. Only the request matters.
    doc.doSave(QString());
    ASSERT_EQ(s.chooser.requests().size(), 1u);
    EXPECT_EQ(s.chooser.requests().front().proposedName, s.dir.filePath("old.dsgf"));
}

TEST(SaveAs, ChosenFileBecomesTheDocumentsPath)
{
    SaveSeams s;
    CVellixDoc doc;
    doc.addElement(std::make_unique<CRectangle>(QPoint(1, 2), QPoint(3, 4)));
    doc.setModified();
    QSignalSpy saved(&doc, &CVellixDoc::savedAs);
    const QString target = s.dir.filePath("Card.dsgf");
    s.chooser.scriptAnswer(target);
    ASSERT_TRUE(doc.doSave(QString()));
    EXPECT_EQ(doc.pathName(), target);
    EXPECT_EQ(doc.title(), QStringLiteral("Card.dsgf"));
    EXPECT_FALSE(doc.isModified());
    // The setting takes the full path of the saved file, not just its folder.
    EXPECT_EQ(appContext().workingFolder, target);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.front().front().toString(), target);
    EXPECT_EQ(readFile(target), documentBytes(doc));
    EXPECT_TRUE(s.rec.entries().empty());

    // Save with the path known: no dialog.
    doc.setModified();
    ASSERT_TRUE(doc.doSave(doc.pathName()));
    EXPECT_EQ(s.chooser.requests().size(), 1u);
    EXPECT_FALSE(doc.isModified());
}

TEST(SaveAs, SavingACopyKeepsPathAndModifiedFlag)
{
    SaveSeams s;
    CVellixDoc doc;
    doc.setPathName(s.dir.filePath("main.dsgf"));
    doc.setModified();
    QSignalSpy saved(&doc, &CVellixDoc::savedAs);
    s.chooser.scriptAnswer(s.dir.filePath("copy.dsgf"));
    // With false as second argument the file is written, but the document does not move to it:
    // path and modified flag stay, and savedAs is not sent.
    ASSERT_TRUE(doc.doSave(QString(), false));
    EXPECT_TRUE(QFile::exists(s.dir.filePath("copy.dsgf")));
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.pathName(), s.dir.filePath("main.dsgf"));
    EXPECT_EQ(saved.count(), 0);
}

TEST(SaveAs, FailureReportsTheFileAndLeavesNoFileBehind)
{
    SaveSeams s;
    CVellixDoc doc;
    doc.setModified();
    // The folder nofolder is never created, so the target can't be opened. The message names the
    // full path, unlike the general one for a record that fails while being written.
    const QString target = s.dir.filePath("nofolder/x.dsgf");
    s.chooser.scriptAnswer(target);
    EXPECT_FALSE(doc.doSave(QString()));
    EXPECT_EQ(s.rec.texts(), QStringList{target + QStringLiteral(" contains an invalid path.")});
    EXPECT_TRUE(doc.isModified());
    EXPECT_TRUE(doc.pathName().isEmpty());

    // The prompt keeps collecting, so the first message has to go before the second failure is
    // checked.
    s.rec.clear();
    doc.addElement(std::make_unique<FailingElement>());
    s.chooser.scriptAnswer(s.dir.filePath("new.dsgf"));
    EXPECT_FALSE(doc.doSave(QString()));
    EXPECT_EQ(s.rec.texts(), QStringList{QStringLiteral("Failed to save document.")});
    EXPECT_FALSE(QFile::exists(s.dir.filePath("new.dsgf")));
    // Hidden files are listed too, as a temporary file might be one.
    EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // no temporary file either
}

TEST(SaveAs, FailedSaveLeavesTheOldDesignIntact)
{
    SaveSeams s;
    CVellixDoc good;
    good.addElement(std::make_unique<CCircle>(QPoint(1, 2), QPoint(30, 40)));
    // Written by the test helper and not by a save, so the file to protect does not depend on the
    // code under test.
    const QString target = writeFile(s.dir, "design.dsgf", documentBytes(good));
    const QByteArray before = readFile(target);

    CVellixDoc doc;
    doc.addElement(std::make_unique<FailingElement>());
    EXPECT_FALSE(doc.onSaveDocument(target));
    EXPECT_EQ(readFile(target), before);

    // Save As onto the existing file that then fails: the file is not deleted.
    s.rec.clear();
    s.chooser.scriptAnswer(target);
    EXPECT_FALSE(doc.doSave(QString()));
    EXPECT_EQ(readFile(target), before);
    EXPECT_EQ(s.rec.texts(), QStringList{QStringLiteral("Failed to save document.")});
}

TEST(SaveAs, SaveReplacesAnExistingFileWhole)
{
    SaveSeams s;
    // Much longer than an empty design: if the save only wrote over the start, the rest of the x
    // characters would remain and the bytes would differ.
    const QString target = writeFile(s.dir, "d.dsgf", QByteArray(100000, 'x'));
    CVellixDoc doc;
    ASSERT_TRUE(doc.onSaveDocument(target));
    EXPECT_EQ(readFile(target), documentBytes(doc));
}

TEST(SaveAs, TheBusyIndicatorSpansTheWriteAndEndsWhenTheSaveFails)
{
    SaveSeams s;
    RecordingBusyIndicator busy;
    ScopedBusyIndicator busyScope(busy);
    CVellixDoc doc;

    busy.watched = s.dir.filePath("card.dsgf");
    s.chooser.scriptAnswer(busy.watched);
    ASSERT_TRUE(doc.doSave(QString()));
    // The indicator begins before the file exists and ends only once it is in place.
    EXPECT_EQ(busy.calls, (QStringList{"begin absent", "end written"}));

    // A cancelled Save As writes nothing and shows nothing.
    busy.calls.clear();
    // The scripted answer was used up by the first save, so this one is cancelled.
    EXPECT_FALSE(doc.doSave(QString()));
    EXPECT_TRUE(busy.calls.isEmpty());

    // Failures: a folder that isn't there, a record that can't be written.
    busy.calls.clear();
    busy.watched = s.dir.filePath("nofolder/x.dsgf");
    // The path is given, so no dialog comes first. The end must follow the begin even though
    // nothing could be written.
    EXPECT_FALSE(doc.doSave(busy.watched));
    EXPECT_EQ(busy.calls, (QStringList{"begin absent", "end absent"}));

    busy.calls.clear();
    busy.watched = s.dir.filePath("failing.dsgf");
    // The element stays in the document and makes every later save of it fail, so this case comes
    // last.
    doc.addElement(std::make_unique<FailingElement>());
    EXPECT_FALSE(doc.doSave(busy.watched));
    EXPECT_EQ(busy.calls, (QStringList{"begin absent", "end absent"}));
}
