/*
 * Loads the PDF library at run time and fills the function pointers through which the export calls
 * it. bind looks up every name of functionNames in the library, collects the results in a local
 * table and then picks the needed functions from it by name. One shared instance holds the library
 * handle and the pointers. They are filled by bind and cleared together by unload, so a caller
 * must have a successful bind behind it before using a pointer, and must not keep a copy of one
 * past unload.
 */
#include "export/PdfKit.h"

#include "platform/AppContext.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <dlfcn.h>
#include <strings.h>

namespace {
QString g_libraryPath; // empty: the program folder's

// The name points at a string literal from functionNames, so an entry owns nothing and can be
// copied freely.
struct TableEntry {
    void *function;
    const char *name;
};

// The table entry named `name`, whatever its case; nullptr when there is none.
void *findInTable(const std::array<TableEntry, PdfKit::kFunctionCount> &table, const char *name)
{
    for (const TableEntry &e : table)
        if (strcasecmp(e.name, name) == 0)
            return e.function;
    return nullptr;
}

// Fn is deduced from the slot, so the cast takes its type from the member's declaration. Nothing
// compares it with the library's function: the kit's header and the library have to agree. On
// failure the slot keeps its value.
template <typename Fn>
bool bindOne(const std::array<TableEntry, PdfKit::kFunctionCount> &table, const char *name, Fn &slot)
{
    void *f = findInTable(table, name);
    if (!f) {
        prompt().message(PdfKit::kFunctionNotInTable, PromptIcon::None);
        return false;
    }
    slot = reinterpret_cast<Fn>(f);
    return true;
}
} // namespace

// Lookup goes by name, so the order only decides which missing function is noticed first. The
// count must match kFunctionCount: with fewer names the array would end in null pointers, which
// bind would pass to dlsym.
const std::array<const char *, PdfKit::kFunctionCount> &PdfKit::functionNames()
{
    static const std::array<const char *, kFunctionCount> names = {"BeginDoc",
                                                                   "SetStrProp",
                                                                   "GetStrProp",
                                                                   "CreatePdf",
                                                                   "TextOut",
                                                                   "EndDoc",
                                                                   "FreePdf",
                                                                   "DrawFromFile",
                                                                   "NewPage",
                                                                   "MoveTo",
                                                                   "LineTo",
                                                                   "GetNumProp",
                                                                   "SetNumProp",
                                                                   "DrawText",
                                                                   "TextWidth",
                                                                   "TextHeight",
                                                                   "Abort",
                                                                   "AddPoint",
                                                                   "Polygon",
                                                                   "Rectangle",
                                                                   "Ellipse",
                                                                   "Polyline",
                                                                   "StretchDrawFromFile",
                                                                   "NewSection",
                                                                   "GetErrorMsg"};
    return names;
}

// Created at the first call and destroyed at program exit, where the destructor closes the
// library.
PdfKit &PdfKit::instance()
{
    static PdfKit kit;
    return kit;
}

void PdfKit::setLibraryPath(const QString &path)
{
    // Without this unload a later bind would return early and go on using the library from the old
    // path.
    instance().unload();
    g_libraryPath = path;
}

QString PdfKit::libraryPath()
{
    return g_libraryPath.isEmpty() ? AppContext::programFolder() + QStringLiteral("/libPDFGen.so") : g_libraryPath;
}

PdfKit::~PdfKit() { unload(); }

void PdfKit::unload()
{
    // The pointers are cleared along with the handle because the code they lead to may be gone
    // after dlclose. A second call finds no handle and changes nothing.
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
    CreatePdf = nullptr;
    SetStrProp = nullptr;
    SetNumProp = nullptr;
    BeginDoc = nullptr;
    StretchDrawFromFile = nullptr;
    NewPage = nullptr;
    EndDoc = nullptr;
    FreePdf = nullptr;
}

bool PdfKit::bind()
{
    if (m_library)
        return true;
    // RTLD_NOW resolves the library's own references at once, so an unresolved function fails here
    // and not in the middle of an export. RTLD_LOCAL keeps its symbols from being used to resolve
    // other libraries loaded later.
    void *library = dlopen(QFile::encodeName(libraryPath()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        prompt().message(kCouldNotLoad, PromptIcon::None);
        return false;
    }
    std::array<TableEntry, kFunctionCount> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = {dlsym(library, functionNames()[i]), functionNames()[i]};
        // The first missing name ends the attempt. The handle is still local at this point, so it
        // is closed directly and the members stay as they were.
        if (!table[i].function) {
            prompt().message(kFunctionMissing, PromptIcon::None);
            dlclose(library);
            return false;
        }
    }
    // Stored before the pointers are bound so that unload can close the library if one of them
    // fails. The results are joined with & and not &&, so all eight are tried and each missing one
    // shows its own message.
    m_library = library;
    // A function the export calls that the table doesn't name leaves the kit unusable:
    // it is unloaded rather than left with a function that can't be called.
    const bool all = bindOne(table, "CreatePdf", CreatePdf) & bindOne(table, "SetStrProp", SetStrProp) &
                     bindOne(table, "SetNumProp", SetNumProp) & bindOne(table, "BeginDoc", BeginDoc) &
                     bindOne(table, "StretchDrawFromFile", StretchDrawFromFile) & bindOne(table, "NewPage", NewPage) &
                     bindOne(table, "EndDoc", EndDoc) & bindOne(table, "FreePdf", FreePdf);
    if (!all)
        unload();
    return all;
}
