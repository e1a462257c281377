#pragma once
// The vector form of Export As PDF: every exported side drawn straight into a PDF through
// the elements' own Draw, so texts stay text, shapes stay paths and each picture is
// embedded once. The pages have the size the page images would have.
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class CVellixDoc;

// One page per side of `sides`, in that order, of `pageSize` hundredths of a centimetre,
// filled with the side's colour. `step` is called once as each side starts and twice as
// its page is done. The file replaces one already there only when it is complete. Returns
// 0, or the errno of why the file can't be written.
int writeVectorPdf(const CVellixDoc &doc, const QString &fileName, const std::vector<int> &sides, QSize pageSize,
                   const std::function<void()> &step = {});
