/*
 * Finds, replaces and removes the page-covering pictures of a design, recognising them by their
 * element class. The select command asks for a file and passes it to setFromFile(), which works on
 * the document's current side. Changes to the elements are made inside doc.edit(), so a
 * replacement, though it removes and inserts, is a single undo step.
 */
#include "setup/Backgrounds.h"

#include "document/CVellixDoc.h"
#include "elements/PictureElements.h"
#include "elements/PictureLoader.h"
#include "platform/AppContext.h"
#include "platform/IFileChooser.h"
#include "setup/TemplateFiles.h"

#include <algorithm>

namespace Backgrounds {

namespace {
bool isBackground(const CElement *e) { return dynamic_cast<const CBkgImage *>(e) != nullptr; }

// Destroys the backgrounds of a side; inside an edit.
void removeFromSide(CVellixDoc &doc, int side)
{
    // The matches are collected first because removing elements while walking the document's list
    // would disturb the loop.
    std::vector<CElement *> doomed;
    for (const ElementPtr &e : doc.elements())
        if (isBackground(e.get()) && e->m_side == side)
            doomed.push_back(e.get());
    for (CElement *e : doomed)
        doc.removeElement(e);
}
} // namespace

bool hasBackground(const CVellixDoc &doc)
{
    return std::any_of(doc.elements().begin(), doc.elements().end(),
                       [](const ElementPtr &e) { return isBackground(e.get()); });
}

QString selectCommandText(const CVellixDoc &doc)
{
    // The whole design counts, so a background on the other side alone also gives "Change
    // Background...".
    return hasBackground(doc) ? QStringLiteral("Change Background...") : QStringLiteral("Select Background...");
}

void setFromFile(CVellixDoc &doc, const QString &path)
{
    // Loaded before the edit opens, so only the element changes happen inside it.
    PicturePtr picture = loadPicture(path);
    doc.edit([&] {
        removeFromSide(doc, doc.currentSide());
        auto background = std::make_unique<CBkgImage>(std::move(picture), doc.pageWidth(), doc.pageHeight());
        background->m_side = doc.currentSide();
        // Index 0 is the bottom of the stack; at a later position the picture would cover elements
        // beneath it.
        doc.insertElement(0, std::move(background));
        return true;
    });
}

void remove(CVellixDoc &doc)
{
    doc.edit([&] {
        removeFromSide(doc, doc.currentSide());
        return true;
    });
}

bool select(CVellixDoc &doc, AppContext &context)
{
    FileChoice request;
    request.mode = FileChoice::Mode::OpenOne;
    request.caption = QStringLiteral("Select Background");
    request.filter = kPictureFilter;
    request.startFolder = context.backgroundsFolder;
    request.withPreview = true;
    const QStringList chosen = fileChooser().choose(request);
    // Both a cancelled dialog and an unsuitable file name end here, before the context or the
    // document has been touched.
    if (chosen.isEmpty() || !TemplateFiles::isBackgroundPictureName(chosen.first()))
        return false;
    context.backgroundsFolder = chosen.first();
    setFromFile(doc, chosen.first());
    return true;
}

} // namespace Backgrounds
