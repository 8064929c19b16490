/*
 * Marks the page as ticked or not whenever a check box of the questionnaire is toggled.
 */
#include "LeavingPrompt.h"

#include <QCheckBox>
#include <QList>
#include <QWidget>

#include <algorithm>

#include <emscripten.h>

namespace {
EM_JS(void, MarkPageTicked, (int ticked), { document.body.dataset.ticked = ticked ? "sim" : ""; });
} // namespace

void WatchTicksForLeaving(QWidget& questionnaire) {
    // The boxes are listed once, here, so they must already exist when this is called; a box added
    // later is neither watched nor looked at.
    const QList<QCheckBox*> statements = questionnaire.findChildren<QCheckBox*>();
    for (QCheckBox* statement : statements) {
        QObject::connect(statement, &QCheckBox::toggled, &questionnaire, [statements] {
            const bool ticked = std::any_of(statements.begin(), statements.end(),
                                            [](const QCheckBox* box) { return box->isChecked(); });
            MarkPageTicked(ticked ? 1 : 0);
        });
    }
}
