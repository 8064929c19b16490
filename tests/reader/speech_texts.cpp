// Prints, as JSON, the texts that a screen reader should speak from the program's
// windows, read off the real windows and the assessment's own tables, so that the
// screen-reader test compares Orca's speech with the program and not with a copy.
//   speech_texts > texts.json
#include "ApplicationSetup.h"
#include "ApplicationWindows.h"
#include "AreaTexts.h"
#include "CreditMarquee.h"
#include "StatementCatalogue.h"
#include "UQuest.h"
#include "UResul.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Finds the label by its object name, at any depth below the window. The name must exist, since
// the result is used without a check for null.
QString LabelText(const QWidget& window, const char* name) {
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// The result window's paragraph of advice, its lines joined.
QString Advice(const QWidget& window) {
    QStringList lines;
    // Label2 to Label7 hold one line each. The temporary byte array lives until the whole
    // statement ends, so the pointer stays valid during the call.
    for (int n = 2; n <= 7; ++n)
        lines << LabelText(window, QStringLiteral("Label%1").arg(n).toLatin1().constData());
    return lines.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char* argv[]) {
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin;
    // the program then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication();
    // Widgets can only be created once the QApplication exists. The windows are read without being
    // shown, and no event loop is started.
    ApplicationWindows windows;
    const TForm1& questionnaire = windows.questionnaire;
    const TForm2& result = windows.result;

    QJsonArray statements;
    // Pairs what the window shows with the table: statement 7 takes its caption from CheckBox7 and
    // its text from the area the catalogue gives it.
    for (const assessment::Statement& statement : assessment::StatementCatalogue)
        statements.append(QJsonObject{
            {"caption",
             questionnaire
                 .findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(statement.number))
                 ->text()},
            {"area_text", Utf8(assessment::AreaTexts[assessment::AreaIndex(statement.area)])},
        });
    // Takes the memos' accessible names, which assistive technology announces, and not their
    // contents.
    QJsonArray memos;
    for (std::size_t rank = 0; rank < 3; ++rank)
        memos.append(result.Memo(rank)->accessibleName());

    // The marquee's texts appear twice: joined as CreditLine builds them, and as the four separate
    // strings under "typed".
    const QJsonObject texts{
        {"title", questionnaire.windowTitle()},
        {"instructions", LabelText(questionnaire, "Label1") + QLatin1Char(' ') +
                             LabelText(questionnaire, "Label2")},
        {"statements", statements},
        {"result_title", result.windowTitle()},
        {"result_heading", LabelText(result, "Label1")},
        {"advice", Advice(result)},
        {"memos", memos},
        {"ok", result.findChild<QPushButton*>(QStringLiteral("Button1"))->text()},
        {"credit_line", QString::fromStdString(assessment::CreditLine(assessment::CreditText,
                                                                      assessment::ContactText))},
        {"motto", MottoText},
        {"typed", QJsonArray{QString::fromUtf8(assessment::CreditLabelText),
                             QString::fromUtf8(assessment::CreditText),
                             QString::fromUtf8(assessment::ContactLabelText),
                             QString::fromUtf8(assessment::ContactText)}},
    };
    // toJson gives UTF-8, and writing those bytes directly avoids a conversion to the locale's
    // encoding.
    std::fputs(QJsonDocument(texts).toJson().constData(), stdout);
    return 0;
}
