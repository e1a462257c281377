#pragma once
/* The PDF kit: a small C interface for writing PDF files page by page. The program loads
 * libPDFGen.so at run time and binds these 25 functions by name, so their names and
 * signatures are the whole contract.
 *
 * The PDF file is written beside its target and takes the target's place only when
 * EndDoc has finished it without error: a document that fails, or is freed before EndDoc,
 * leaves a file already there as it was. A failed write makes the next calls fail too.
 *
 * Lengths are in hundredths of a centimetre from the page's top-left corner. Functions
 * that return int give 0 on success and a non-zero code on failure; GetErrorMsg tells
 * what the last failure of a document was. Texts and paths are UTF-8.
 *
 * Properties (SetStrProp / SetNumProp), set before BeginDoc:
 *   10  string  the PDF file to write
 *   19  string  the producer's web address, written as the document's creator
 *   31  number  the unit of lengths; only 1 (hundredths of a centimetre) is known
 *   34  number  page height
 *   36  number  page width
 */
#ifdef __cplusplus
extern "C" {
#endif

typedef struct PdfGenDocument *PdfGenHandle;

enum {
    PDFGEN_PROP_FILE_NAME = 10,
    PDFGEN_PROP_CREATOR = 19,
    PDFGEN_PROP_UNITS = 31,
    PDFGEN_PROP_PAGE_HEIGHT = 34,
    PDFGEN_PROP_PAGE_WIDTH = 36
};

enum {
    PDFGEN_OK = 0,
    PDFGEN_ERR_HANDLE = 1,      /* no document */
    PDFGEN_ERR_PROPERTY = 2,    /* unknown property or value */
    PDFGEN_ERR_STATE = 3,       /* not allowed before BeginDoc or after EndDoc */
    PDFGEN_ERR_FILE = 4,        /* the PDF file can't be written */
    PDFGEN_ERR_IMAGE = 5,       /* the image file can't be read */
    PDFGEN_ERR_UNSUPPORTED = 6, /* not offered by this kit */
    PDFGEN_ERR_ARGUMENT = 7,    /* a size or buffer that makes no sense */
    PDFGEN_ERR_SYSTEM = 100     /* from here up: the PDF file can't be written, for the
                                   system's reason (errno) code - PDFGEN_ERR_SYSTEM */
};

/* The pointer type of every function, for the program that binds them by name. */
typedef PdfGenHandle (*PdfGenCreatePdfFn)(int reserved1, int reserved2);
typedef void (*PdfGenFreePdfFn)(PdfGenHandle doc);
typedef int (*PdfGenSetStrPropFn)(PdfGenHandle doc, int property, const char *value);
typedef int (*PdfGenGetStrPropFn)(PdfGenHandle doc, int property, char *buffer, int size);
typedef int (*PdfGenSetNumPropFn)(PdfGenHandle doc, int property, int value);
typedef int (*PdfGenGetNumPropFn)(PdfGenHandle doc, int property, int *value);
typedef int (*PdfGenDocFn)(PdfGenHandle doc); /* BeginDoc, EndDoc, NewPage, NewSection, Abort, Polygon, Polyline */
typedef int (*PdfGenDrawFromFileFn)(PdfGenHandle doc, int x, int y, const char *path);
typedef int (*PdfGenStretchDrawFromFileFn)(PdfGenHandle doc, int x, int y, int width, int height, const char *path);
typedef int (*PdfGenPointFn)(PdfGenHandle doc, int x, int y);                           /* MoveTo, LineTo, AddPoint */
typedef int (*PdfGenBoxFn)(PdfGenHandle doc, int left, int top, int right, int bottom); /* Rectangle, Ellipse */
typedef int (*PdfGenTextOutFn)(PdfGenHandle doc, int x, int y, const char *text);
typedef int (*PdfGenDrawTextFn)(PdfGenHandle doc, int left, int top, int right, int bottom, const char *text,
                                int flags);
typedef int (*PdfGenTextSizeFn)(PdfGenHandle doc, const char *text); /* TextWidth, TextHeight */
typedef int (*PdfGenGetErrorMsgFn)(PdfGenHandle doc, char *buffer, int size);

#ifdef __cplusplus
}
#endif
