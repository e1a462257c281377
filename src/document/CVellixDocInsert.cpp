// Edits that add elements: pasting from the clipboard, duplicating the selection and
// inserting a picture file.
#include "document/CVellixDoc.h"

#include "document/Clipboard.h"
#include "elements/ElementRegistry.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "platform/AppContext.h"
#include "platform/FileFilter.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"
#include "platform/TextCut.h"

#include <QFileInfo>

#include <algorithm>

void CVellixDoc::pasteElements(std::vector<ElementPtr> elements)
{
    if (elements.empty())
        return;
    edit([&] {
        const std::vector<CElement *> selected = m_selection;
        for (CElement *s : selected)
            deselect(s);
        std::vector<CElement *> added;
        for (ElementPtr &e : elements) {
            const DocRect b = e->GetBounds();
            e->MoveTo(b.left + kPasteOffset, b.top + kPasteOffset, b.right + kPasteOffset, b.bottom + kPasteOffset);
            e->m_shadowOffset = m_shadowLength;
            e->m_shadowColor = m_shadowColor;
            e->m_side = m_currentSide;
            e->m_kind = kindFromClassName(e->className());
            added.push_back(addElement(std::move(e)));
        }
        // Each pasted element goes to the front of the selection: the last one pasted is first.
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            select(*it);
        Q_EMIT selectionReset();
        return true;
    });
}

CElement *CVellixDoc::pasteText(const QString &text)
{
    const QString kept = leftOnCharacter(text, 255);
    const int n = int(kept.size());
    const int x = std::max(90, std::min(5 * n + 10, m_pageWidth - 10));
    const int y = std::max(60, std::min(5 * n + 10, m_pageHeight - 10));
    ElementPtr e = createElement(ElementKind::Text, QPoint(10, 10), QPoint(x, y));
    e->m_text = kept;
    e->m_side = m_currentSide;
    e->m_shadowOffset = m_shadowLength;
    e->m_shadowColor = m_shadowColor;
    return addNewElement(std::move(e));
}

CElement *CVellixDoc::pastePicture(PicturePtr picture)
{
    auto e = std::make_unique<CBtImage>(QPoint(10, 10), std::move(picture), m_pageWidth, m_pageHeight);
    e->m_fillStyle = kPlacedPictureFillStyle;
    e->m_side = m_currentSide;
    e->m_shadowOffset = m_shadowLength;
    e->m_shadowColor = m_shadowColor;
    m_currentTool = ElementKind::Pointer;
    return addNewElement(std::move(e));
}

void CVellixDoc::duplicateSelection()
{
    if (m_selection.empty())
        return;
    // Through the clipboard's stream, so a duplicate is exactly what Copy and Paste give,
    // but the clipboard keeps what the user put there.
    pasteElements(ElementClipboard::read(ElementClipboard::write(m_selection)));
}

CElement *CVellixDoc::insertPictureFile(const QString &path)
{
    PicturePtr picture = loadPicture(path);
    // A file that cannot be read, or holds no picture, would give an element that shows
    // nothing and cannot be clicked: the user is told instead.
    if (!picture || picture->isNull()) {
        prompt().message(QStringLiteral("The picture \"%1\" could not be read.").arg(path), PromptIcon::Warning);
        return nullptr;
    }
    return pastePicture(std::move(picture));
}

CElement *CVellixDoc::insertPicture()
{
    m_currentTool = ElementKind::BtImage; // the Clip-Art command shows checked while the user chooses
    FileChoice request;
    request.mode = FileChoice::Mode::OpenOne;
    request.filter = pictureFileFilter();
    request.startFolder = appContext().graphicsFolder;
    request.withPreview = true;
    const QStringList chosen = fileChooser().choose(request);
    CElement *added = nullptr;
    if (!chosen.isEmpty()) {
        const QString path = chosen.front();
        static const QStringList kPictureSuffixes = {
            QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
            QStringLiteral("tif"), QStringLiteral("wmf"), QStringLiteral("png")};
        if (kPictureSuffixes.contains(QFileInfo(path).suffix().toLower())) {
            appContext().graphicsFolder = path; // the next picture dialog starts beside this one
            added = insertPictureFile(path);
        }
    }
    m_currentTool = ElementKind::Pointer;
    return added;
}
