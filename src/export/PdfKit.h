#pragma once
// The binding of the PDF kit (libPDFGen.so in the program folder). It is loaded at the
// first export and kept until the program ends; a failed binding leaves it unloaded, so
// the next export tries again. Every function of the kit's table must be present; the
// eight the export calls are then bound by a case-insensitive search of the table.
#include "../../pdfgen/PDFGen.h" // the kit's own header: its function types

#include <QString>
#include <array>

class PdfKit {
public:
    // The kit's export table, in the kit's order.
    static constexpr int kFunctionCount = 25;
    static const std::array<const char *, kFunctionCount> &functionNames();

    // The kit of the run: the library in the program folder, or the one set for tests.
    static PdfKit &instance();
    // Points the kit at another library file and unloads the current one (tests); an
    // empty path restores the program folder's library.
    static void setLibraryPath(const QString &path);
    static QString libraryPath();

    ~PdfKit();

    // Loads and binds the kit unless it is bound already. Shows "Could not load PDF lib"
    // or "1 Could not load a function from PDF lib" when that fails (and returns false).
    bool bind();
    bool isBound() const { return m_library != nullptr; }
    void unload();

    PdfGenCreatePdfFn CreatePdf = nullptr;
    PdfGenSetStrPropFn SetStrProp = nullptr;
    PdfGenSetNumPropFn SetNumProp = nullptr;
    PdfGenDocFn BeginDoc = nullptr;
    PdfGenStretchDrawFromFileFn StretchDrawFromFile = nullptr;
    PdfGenDocFn NewPage = nullptr;
    PdfGenDocFn EndDoc = nullptr;
    PdfGenFreePdfFn FreePdf = nullptr;

    static inline const QString kCouldNotLoad = QStringLiteral("Could not load PDF lib");
    static inline const QString kFunctionMissing = QStringLiteral("1 Could not load a function from PDF lib");
    static inline const QString kFunctionNotInTable = QStringLiteral("2 Could not load a function from PDF lib");

private:
    PdfKit() = default;
    void *m_library = nullptr;
};
