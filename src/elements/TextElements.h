#pragma once
// The text element CText and the database-linked text CDbText. Both store, clone and draw
// alike: the record starts with the text block (alignment, text, column list, colour and
// the logical font), then the common block. CDbText differs in its class name and kind,
// and in that its column list names the data columns it shows.
#include "elements/ElementClass.h"
#include "platform/StringFormat.h"

class CTextElement : public CElement {
public:
    // The face name, height, weight... a new text starts with.
    static LogFont defaultFont();

    void Serialize(CArchive &ar) override;
    void DescribeFields(ElementFieldSink &sink) const override;

    // Every drawing form of a text comes to DrawTextInCell.
    using CElement::DrawInCell;
    void DrawInCell(CGraphics &g, const DrawContext &ctx) const override;
    // Draws the text the context shows (shownText) displaced into a label cell.
    virtual void DrawTextInCell(CGraphics &g, const DrawContext &ctx) const;

    // The font drawn with, from the logical font: an em of `height` points; bold only for
    // weight 700, italic, underline and strike-out only for the value 1.
    GdiFont drawingFont() const;
    // Alignments 0-2 near, centre, far (others near); path ellipsis; vertical when asked.
    StringFormat drawingFormat() const;

protected:
    explicit CTextElement(int16_t kind); // for reading: default font, zero bounds
    CTextElement(int16_t kind, QPoint a, QPoint b);
    void copyExtraTo(CElement &clone) const override;

private:
    void serializeTextBlock(CArchive &ar);
};

template <class Derived> class TextClass : public ElementClass<Derived, CTextElement> {
public:
    TextClass() : ElementClass<Derived, CTextElement>(Derived::kKind) {}
    TextClass(QPoint a, QPoint b) : ElementClass<Derived, CTextElement>(Derived::kKind, a, b) {}
};

class CText final : public TextClass<CText> {
public:
    static constexpr const char *kClassName = "CText";
    static constexpr int16_t kKind = ElementKind::Text;
    static constexpr int kToolCommand = 32786;
    static constexpr ClickSize kClickSize{80, 0};
    using TextClass::TextClass;
    // A new text reads "Text".
    void PrepareInserted(const DataTable &data) override;
    bool TakesFontStyles() const override { return true; }
};

class CDbText final : public TextClass<CDbText> {
public:
    static constexpr const char *kClassName = "CDbText";
    static constexpr int16_t kKind = ElementKind::DbText;
    static constexpr int kToolCommand = 32842;
    static constexpr ClickSize kClickSize{150, 30};
    using TextClass::TextClass;
    // A new database text shows the first column's name ("<<name>>") and links to column 0.
    void PrepareInserted(const DataTable &data) override;
    bool JoinsColumns() const override { return true; }
    bool TakesRecordValues() const override { return true; }
};
