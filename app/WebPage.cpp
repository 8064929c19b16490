/*
 * Connects the windows to the page around them: tick changes and screen changes are written to
 * data attributes on the body, and the status bar receives its accessible name.
 */
#include "WebPage.h"

#include "UQuest.h"
#include "UResul.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>

#include <emscripten.h>

namespace {
EM_JS(void, MarkPageTicked, (int ticked),
      { document.body.dataset.ticked = ticked > 0 ? String(ticked) : ""; });
EM_JS(void, MarkPageCompact, (int compact),
      { document.body.dataset.compact = compact ? "sim" : ""; });
} // namespace

void WatchTicksForLeaving(QWidget& questionnaire) {
    const QList<QCheckBox*> statements = questionnaire.findChildren<QCheckBox*>();
    for (QCheckBox* statement : statements) {
        QObject::connect(statement, &QCheckBox::toggled, &questionnaire, [statements] {
            // Recounting every box at each toggle leaves no running total to drift: with three
            // boxes ticked the page gets "3", and with none an empty string.
            MarkPageTicked(static_cast<int>(
                std::count_if(statements.begin(), statements.end(),
                              [](const QCheckBox* box) { return box->isChecked(); })));
        });
    }
}

void NameCreditLine(TForm1& questionnaire) {
    questionnaire.findChild<QStatusBar*>()->setAccessibleName(
        QStringList{CreditLabel, CreditText, ContactLabel, ContactText}.join(QLatin1Char(' ')));
}

void FitWindowsToPage(TForm1& questionnaire, TForm2& result) {
    QScreen* page = QGuiApplication::primaryScreen();
    // Both windows are captured by reference and the connection ends with the questionnaire, so
    // the result window must live at least as long.
    const auto fit = [&questionnaire, &result, page] {
        questionnaire.FitScreen(page->availableGeometry());
        result.FitScreen(page->availableGeometry());
        MarkPageCompact(questionnaire.IsCompact() ? 1 : 0);
    };
    QObject::connect(page, &QScreen::availableGeometryChanged, &questionnaire, fit);
    // The signal reports later changes only, so the first fit is made by hand.
    fit();
}
