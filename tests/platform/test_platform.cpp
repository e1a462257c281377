/*
 * Checks the platform layer's conversions (Windows-1252 text, stored colours, file filter strings)
 * and its replaceable services, the prompt and the file chooser. The conversions run from tables
 * of pairs or there and back, so a change to one direction alone shows up. The services are
 * reached through free functions that return the current object. A test therefore puts its own
 * prompt in place for one scope and checks what went through it.
 */
#include "platform/CodePage.h"
#include "platform/ColorValue.h"
#include "platform/FileFilter.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"

#include <gtest/gtest.h>

TEST(CodePage, HighBytesMapToWindows1252Characters)
{
    // The first five bytes lie in 0x80 to 0x9F, where Windows-1252 has printable characters and
    // Latin-1 has control codes.
    const char bytes[] = {'\x80', '\x8a', '\x93', '\x94', '\x99', '\xe9', '\xff', 'A'};
    const QString s = CodePage::fromCp1252(bytes, sizeof bytes);
    EXPECT_EQ(s, QString::fromUtf8("€Š“”™éÿA"));
    EXPECT_EQ(CodePage::toCp1252(s), QByteArray(bytes, sizeof bytes));
}

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    // Includes the zero byte and the bytes Windows-1252 leaves undefined, such as 0x81, so neither
    // may shorten or change the text.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    EXPECT_EQ(CodePage::toCp1252(CodePage::fromCp1252(all)), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(CodePage::toCp1252(QString::fromUtf8("Мир 漢")), QByteArray("??? ?"));
}

TEST(ColorValue, ReadingIsOpaqueAndWritingDropsAlpha)
{
    struct Case {
        uint32_t stored;
        uint32_t argb;
    };
    // Red and blue swap places: 0x00123456 holds blue 12, green 34, red 56 and reads as
    // 0xFF563412.
    const Case cases[] = {
        {0x00FF8080, 0xFF8080FF}, // the line colour 0xFF8080FF is stored as 80 80 FF 00
        {0x00000000, 0xFF000000}, // black reads back opaque
        {0x00E6E6E6, 0xFFE6E6E6}, {0x00C8C8C8, 0xFFC8C8C8}, {0x00123456, 0xFF563412},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColorValue::fromStored(c.stored), c.argb) << std::hex << c.stored;
        EXPECT_EQ(ColorValue::toStored(c.argb), c.stored) << std::hex << c.argb;
    }
    EXPECT_EQ(ColorValue::toStored(0x12345678), 0x00785634u);
    EXPECT_EQ(ColorValue::fromStored(0xAB000000), 0xFF000000u); // a stray high byte is ignored
}

TEST(FileFilter, ProgramFiltersBecomeQtNameFilters)
{
    struct Case {
        QString in;
        QStringList out;
    };
    // `*.*` becomes `*`, stray separators vanish, and a label without a pattern in its brackets
    // gets one appended.
    const Case cases[] = {
        {QStringLiteral("Label Files (*.dsgf)|*.dsgf; |All Files (*.*)|*.*|"),
         {QStringLiteral("Label Files (*.dsgf)"), QStringLiteral("All Files (*)")}},
        {QStringLiteral("Label Files (*.dsgf)|*.dsgf||"), {QStringLiteral("Label Files (*.dsgf)")}},
        {QStringLiteral("Label Templates(.lbft)|*.lbft|"), {QStringLiteral("Label Templates(.lbft) (*.lbft)")}},
        {QStringLiteral("JPEG Files (*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap Files (*.bmp)|*.bmp|"),
         {QStringLiteral("JPEG Files (*.jpg *.jpeg)"), QStringLiteral("Bitmap Files (*.bmp)")}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toQtNameFilters(c.in), c.out) << c.in.toStdString();
}

TEST(Prompt, RecordingPromptRecordsTextsAndPlaysScriptedAnswers)
{
    // Declared before the scope, so it outlives the time prompt() refers to it.
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    // The message below leaves this answer unused; the first ask() takes it.
    rec.scriptAnswer(PromptAnswer::Yes);
    prompt().message(QStringLiteral("Failed to save document."), PromptIcon::Warning);
    EXPECT_EQ(prompt().ask(QStringLiteral("Save changes?"), PromptButtons::YesNoCancel, PromptIcon::Question),
              PromptAnswer::Yes);
    EXPECT_EQ(prompt().ask(QStringLiteral("Again?"), PromptButtons::YesNo, PromptIcon::Question),
              PromptAnswer::Cancel); // the default once the script is used up
    ASSERT_EQ(rec.entries().size(), 3u);
    EXPECT_EQ(rec.texts().first(), QStringLiteral("Failed to save document."));
    EXPECT_FALSE(rec.entries()[0].question);
    EXPECT_EQ(rec.entries()[1].buttons, PromptButtons::YesNoCancel);
}

TEST(Prompt, ScopeRestoresThePreviousPrompt)
{
    IPrompt *before = &prompt();
    {
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        EXPECT_EQ(&prompt(), &rec);
    }
    EXPECT_EQ(&prompt(), before);
}

TEST(FileChooser, WithoutAChooserEveryChoiceIsCancelled)
{
    FileChoice request;
    EXPECT_TRUE(fileChooser().choose(request).isEmpty());
}
