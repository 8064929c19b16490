// The page's markup from its templates: the texts of a window come out escaped, whatever
// they hold, and the markup around them stays whole.
#include "PageData.h"
#include "PageMarkup.h"
#include "PageStyle.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

QString Read(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll());
}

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
        auto* button = new QPushButton(Hostile, &window);
        button->setObjectName(QStringLiteral("Button1"));
        button->setGeometry(300, 4, 85, 25);
        QMessageBox motto(QMessageBox::NoIcon, Hostile, Hostile, QMessageBox::Ok);
        motto.setObjectName(QStringLiteral("MottoBox"));

        PageStyle style;
        PageIds ids;
        PageParts parts;
        parts.windows.push_back(WalkWindow(window, QStringLiteral("main"), style, ids));
        parts.motto = WalkMotto(motto);
        parts.designQuery = QStringLiteral("(min-width:60em)");
        const QString html =
            RenderPage({Read(PAGE_TEMPLATE), Read(WINDOW_TEMPLATE), Read(MOTTO_TEMPLATE)}, parts);

        QVERIFY2(!html.contains(Hostile), qPrintable(html));
        // The caption, the label, the statement, the button, and the motto's caption and text.
        QCOMPARE(html.count(Escaped), 6);
        QVERIFY(html.contains(QStringLiteral("<label for=\"CheckBox1\"><input type=\"checkbox\" "
                                             "id=\"CheckBox1\"><span>") +
                              Escaped + QStringLiteral("</span></label>")));
        QVERIFY(html.contains(QStringLiteral("<button type=\"button\" id=\"Button1\">") + Escaped +
                              QStringLiteral("</button>")));
    }
};

QTEST_MAIN(PageMarkupTest)
#include "page_markup_test.moc"
