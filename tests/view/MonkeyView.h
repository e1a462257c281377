#pragma once
// What the monkey tests share: a design view shown over an empty design (every question
// answered No, the prompts recorded), a seeded random pick, and the check that the selection
// and the handles hold each element once, only elements of the design.
#include "app/AppSettings.h"
#include "document/CVellixDoc.h"
#include "platform/IPrompt.h"
#include "view/CVellixView.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>

struct MonkeyView {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};
    RecordingPrompt messages;
    ScopedPrompt scope{messages};
    CVellixDoc doc;
    std::unique_ptr<CVellixView> view; // made once the design is set up
    std::mt19937 rng;

    explicit MonkeyView(unsigned seed) : rng(seed)
    {
        messages.setDefaultAnswer(PromptAnswer::No);
        doc.setPublicationKind(1);
        view = std::make_unique<CVellixView>(doc, settings);
        view->resize(600, 400);
        view->show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(view.get()); }
    QWidget *viewport() const { return view->viewport(); }
    int pick(int n) { return int(rng() % unsigned(n)); }

    // Each element of the selection and of the view's handles (as the view holds them, not as
    // a prune would leave them) is in the design, and only once.
    ::testing::AssertionResult consistent() const
    {
        auto check = [&](const std::vector<CElement *> &list, const char *what) -> ::testing::AssertionResult {
            for (CElement *e : list) {
                if (doc.indexOf(e) < 0)
                    return ::testing::AssertionFailure() << what << " hold an element the design doesn't";
                if (std::count(list.begin(), list.end(), e) != 1)
                    return ::testing::AssertionFailure() << what << " hold an element twice";
            }
            return ::testing::AssertionSuccess();
        };
        if (auto selection = check(doc.selection(), "the selection"); !selection)
            return selection;
        return check(view->tracker().elements(), "the handles");
    }
};
