// Pictures of every page of the property sheet, to look at: a shape, a line, a text, a
// database text and a barcode each shown in the "Properties" bar, each of their pages
// grabbed in turn.
//   label_propsheet OUT_DIR
// Run it under Xvfb, once as is and once with QT_SCALE_FACTOR=2, to see the pages at 100 %
// and 200 % screen scaling. It prints each page's size beside the size its content needs.
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "properties/CColorPickerCombo.h"
#include "properties/CGradientPatternCbo.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CPropFrame.h"
#include "properties/CPropPage.h"
#include "properties/CPropShape.h"

#include <QAbstractItemView>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: label_propsheet OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    CVellixDoc doc;
    DataTable table;
    table.rows = {{QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("City")}};
    table.columnCount = 3;
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=people.csv"), table);

    QMainWindow window;
    window.setCentralWidget(new QWidget); // the design windows' place: the bar keeps its own width
    auto *bar = new CPropFrame(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, bar);
    window.resize(900, 700);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    struct Sample {
        const char *name;
        int16_t kind;
    };
    for (const Sample &s :
         {Sample{"shape", ElementKind::Rectangle}, Sample{"line", ElementKind::Line}, Sample{"text", ElementKind::Text},
          Sample{"dbtext", ElementKind::DbText}, Sample{"barcode", ElementKind::Barcode}}) {
        CElement *e = doc.addElement(createElement(s.kind, {40, 40}, {180, 100}));
        e->PrepareInserted(doc.dataTable());
        bar->showProperties(&doc, e, true);
        CModelessPropSheet *sheet = bar->sheet();
        for (int i = 0; i < sheet->count(); ++i) {
            sheet->setCurrentIndex(i);
            QTest::qWait(50);
            auto *page = static_cast<CPropPage *>(sheet->widget(i));
            const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(s.name), page->title()));
            bar->grab().save(file);
            const QSize have = page->size(), need = page->minimumSizeHint();
            std::printf("%s %s: page %dx%d, content needs %dx%d%s\n", s.name, qPrintable(page->title()), have.width(),
                        have.height(), need.width(), need.height(),
                        have.width() < need.width() || have.height() < need.height() ? "  CLIPPED" : "");
        }
    }
    // The two drawn lists, open.
    CModelessPropSheet *sheet = bar->sheet();
    sheet->showElement(&doc, doc.elementAt(0));
    sheet->setCurrentWidget(sheet->patternPage());
    doc.elementAt(0)->m_fillColor = 0xFFFFFF00;
    doc.elementAt(0)->m_patternColor = 0xFF0000FF;
    sheet->reload();
    const std::pair<QComboBox *, const char *> lists[] = {{sheet->patternPage()->fillPattern(), "fill-list"},
                                                          {sheet->patternPage()->borderColor(), "colour-list"}};
    for (const auto &[list, name] : lists) {
        list->showPopup();
        QTest::qWait(100);
        list->view()->window()->grab().save(out.filePath(QStringLiteral("%1.png").arg(QLatin1String(name))));
        list->hidePopup();
    }
    return 0;
}
