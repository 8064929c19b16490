// The page's markup from its templates: the texts of a window come out escaped, whatever
// they hold, and the markup around them stays whole.
#include "PageWalk.h"
#include "PageMarkup.h"
#include "PageStyle.h"
#include "UQuest.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// A line of text that HTML would take for markup, an entity and an attribute's end.
const QString Hostile = QStringLiteral("<b>Tom & \"Jerry\"</b>");
const QString Escaped = QStringLiteral("&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;");

// A small window and a motto box, each text of them the one given, walked into the
// page's parts.
PageParts WalkedPage(const QString& text) {
    QWidget window;
    window.setObjectName(QStringLiteral("Window"));
    window.setWindowTitle(text);
    window.resize(400, 200);
    auto* label = new QLabel(text, &window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(8, 0, 300, 13);
    auto* box = new QCheckBox(text, &window);
    box->setObjectName(QStringLiteral("CheckBox1"));
    box->setGeometry(8, 31, 230, 18);
    box->setProperty(StatementProperty, 7);
    auto* button = new QPushButton(text, &window);
    button->setObjectName(QStringLiteral("BitBtn1"));
    button->setGeometry(300, 4, 85, 25);
    button->setProperty(ActionProperty, QStringLiteral("result"));
    QMessageBox motto(QMessageBox::NoIcon, text, text, QMessageBox::Ok);
    motto.setObjectName(QStringLiteral("Motto"));

    PageIds ids(window);
    PageParts parts;
    parts.windows.push_back(
        WalkWindow(window, QStringLiteral("main"), QStringLiteral("questionnaire"), ids));
    parts.motto = WalkMotto(motto, QStringLiteral("motto"));
    parts.designQuery = QStringLiteral("(min-width:60em)");
    parts.style = PageSheet(parts.windows, {}, {}, parts.designQuery);
    return parts;
}

PageTemplates Templates() {
    return ReadTemplates(QStringLiteral(PAGE_TEMPLATE), QStringLiteral(TEMPLATES));
}

} // namespace

class PageMarkupTest : public QObject {
    Q_OBJECT

private slots:
    void escapesEveryTextOfAWindow() {
        QString html;
        try {
            html = RenderPage(Templates(), WalkedPage(Hostile));
        } catch (const PageError& error) {
            QFAIL(error.what());
        }

        QVERIFY2(!html.contains(Hostile), qPrintable(html));
        // The caption, the label, the statement, the button, and the motto's caption and text.
        QCOMPARE(html.count(Escaped), 6);
        QVERIFY(html.contains(QStringLiteral("<span>") + Escaped +
                              QStringLiteral("</span>\n</label>")));
        QVERIFY(html.contains(QStringLiteral("<button type=\"button\" id=\"BitBtn1\" "
                                             "data-action=\"result\">") +
                              Escaped + QStringLiteral("</button>")));
    }

    // Mustache renders a key that no one gives as nothing, and takes one that the
    // control does not give from the window around it: a misspelt key, another's key, or
    // one that a template no longer names, stops the page with its name instead.
    void stopsOnAKeyGivenOrNamedAlone_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a key that no one gives")
            << QStringLiteral("{{number}}") << QStringLiteral("{{numbre}}")
            << QStringLiteral("control-statement names the key numbre, which its control "
                              "does not give");
        QTest::newRow("a section that no one gives")
            << QStringLiteral("{{#focus}} data-focus{{/focus}}")
            << QStringLiteral("{{#focused}} data-focus{{/focused}}")
            << QStringLiteral("control-statement names the key focused, which its control "
                              "does not give");
        QTest::newRow("a key that only the window gives")
            << QStringLiteral("<span>{{text}}</span>") << QStringLiteral("<span>{{title}}</span>")
            << QStringLiteral("control-statement names the key title, which its control "
                              "does not give");
        QTest::newRow("a key given that no template names")
            << QStringLiteral(" data-statement=\"{{number}}\"") << QString()
            << QStringLiteral("the key number is given, and no template names it");
    }

    void stopsOnAKeyGivenOrNamedAlone() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, refusal);
        PageTemplates templates = Templates();
        std::string& statement = templates.partials.at("control-statement");
        const auto at = statement.find(from.toStdString());
        QVERIFY(at != std::string::npos);
        statement.replace(at, from.toStdString().size(), to.toStdString());
        try {
            (void)RenderPage(templates, WalkedPage(QStringLiteral("Uma frase")));
            QFAIL("the page was made");
        } catch (const PageError& error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(refusal), error.what());
        }
    }
};

QTEST_MAIN(PageMarkupTest)
#include "page_markup_test.moc"
