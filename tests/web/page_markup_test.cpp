// The page's markup from its templates: the texts of a window come out escaped, whatever
// they hold, and the markup around them stays whole.
#include "PageData.h"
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

} // namespace

class PageMarkupTest : public QObject {
    Q_OBJECT

private slots:
    void escapesEveryTextOfAWindow() {
        QWidget window;
        window.setObjectName(QStringLiteral("Window"));
        window.setWindowTitle(Hostile);
        window.resize(400, 200);
        auto* label = new QLabel(Hostile, &window);
        label->setObjectName(QStringLiteral("Label1"));
        label->setGeometry(8, 0, 300, 13);
        auto* box = new QCheckBox(Hostile, &window);
        box->setObjectName(QStringLiteral("CheckBox1"));
        box->setGeometry(8, 31, 230, 18);
        box->setProperty(StatementProperty, 7);
        auto* button = new QPushButton(Hostile, &window);
        button->setObjectName(QStringLiteral("BitBtn1"));
        button->setGeometry(300, 4, 85, 25);
        QMessageBox motto(QMessageBox::NoIcon, Hostile, Hostile, QMessageBox::Ok);
        motto.setObjectName(QStringLiteral("MottoBox"));

        PageIds ids;
        PageParts parts;
        parts.windows.push_back(
            WalkWindow(window, QStringLiteral("main"), QStringLiteral("questionnaire"), ids));
        parts.motto = WalkMotto(motto, QStringLiteral("motto"));
        parts.designQuery = QStringLiteral("(min-width:60em)");
        parts.style = PageSheet(parts.windows, {}, {}, parts.designQuery);
        const QString html = RenderPage(
            ReadTemplates(QStringLiteral(PAGE_TEMPLATE), QStringLiteral(TEMPLATES)), parts);

        QVERIFY2(!html.contains(Hostile), qPrintable(html));
        // The caption, the label, the statement, the button, and the motto's caption and text.
        QCOMPARE(html.count(Escaped), 6);
        QVERIFY(html.contains(QStringLiteral("<span>") + Escaped +
                              QStringLiteral("</span>\n</label>")));
        QVERIFY(html.contains(QStringLiteral("<button type=\"button\" id=\"BitBtn1\" "
                                             "data-action=\"result\">") +
                              Escaped + QStringLiteral("</button>")));
    }
};

QTEST_MAIN(PageMarkupTest)
#include "page_markup_test.moc"
