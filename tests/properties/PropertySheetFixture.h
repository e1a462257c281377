#pragma once
// A property sheet on screen (offscreen platform) over a document, with the prompts recorded.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "platform/IPrompt.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CTextBox.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

struct PropertySheetFixture : ::testing::Test {
    CVellixDoc doc;
    CModelessPropSheet sheet;
    RecordingPrompt messages;
    ScopedPrompt scope{messages};

    void SetUp() override
    {
        sheet.resize(420, 620);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    }
    CElement *show(int16_t kind, QPoint a = {20, 30}, QPoint b = {120, 90})
    {
        ElementPtr made = createElement(kind, a, b);
        if (!made) { // the picture classes have no two-corner form: the reader's default
            made = findElementKind(kind)->create();
            made->m_kind = kind;
            made->MoveTo(DocRect::fromCorners(a, b));
        }
        CElement *e = doc.addElement(std::move(made));
        sheet.showElement(&doc, e);
        return e;
    }
    // Replaces the field's text (a line edit or the text box) by typing, then presses Enter.
    template <class Field> static void type(Field *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};
