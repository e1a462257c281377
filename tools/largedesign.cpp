// Writes the benchmark's crowd of rectangles as a design file, to edit by hand:
//   label_largedesign OUT.dsgf [count]   (70,000 rectangles unless a count is given)
#include "LargeDesign.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: label_largedesign OUT.dsgf [count]\n");
        return 2;
    }
    const int count = args.size() > 2 ? args[2].toInt() : 70000;
    CVellixDoc doc;
    addRectangleCrowd(doc, count);
    return doc.onSaveDocument(args[1]) ? 0 : 1;
}
