#include "ApplicationSetup.h"
#include "ProgramWindows.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Counts the fonts that the font database reads while it is installed.
int FontsRead = 0;
QtMessageHandler Previous = nullptr;
void CountFontsRead(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "qt.text.font.db") == 0) {
        FontsRead += text.startsWith(QLatin1String("Adding font")) ? 1 : 0;
        return;
    }
    Previous(type, context, text);
}

} // namespace

// What start-up must not pay for. Runs in a process of its own, so that nothing before
// it has read the font database.
class StartupCostTest : public QObject {
    Q_OBJECT

    QTemporaryDir themes;

private slots:
    // Mapping the design face asks nothing of the font database, whose first use reads
    // every installed font.
    void settingUpReadsNoFontDatabase() {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.db.debug=true"));
        Previous = qInstallMessageHandler(CountFontsRead);
        SetUpApplication();
        const int readBySetUp = FontsRead;
        (void)QFontMetrics(QFont()).height(); // proves that the counting works
        qInstallMessageHandler(Previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(readBySetUp, 0);
        QVERIFY(FontsRead > 0);
    }

    // A desktop icon theme that offers its own "dialog-ok", "dialog-cancel" and
    // "process-stop" changes nothing: the glyphs are the toolkit's stock images, and the
    // theme is never searched.
    void buttonGlyphsIgnoreTheDesktopIconTheme() {
        QVERIFY(themes.isValid());
        const QString folder = themes.filePath(QStringLiteral("probe/16x16/actions"));
        QVERIFY(QDir().mkpath(folder));
        QFile index(themes.filePath(QStringLiteral("probe/index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=probe\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        index.close();
        QImage magenta(16, 16, QImage::Format_ARGB32);
        magenta.fill(Qt::magenta);
        for (const char* name : {"dialog-ok", "dialog-cancel", "process-stop"})
            QVERIFY(magenta.save(folder + QStringLiteral("/%1.png").arg(QLatin1String(name))));
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("probe"));
        QVERIFY(QIcon::hasThemeIcon(QStringLiteral("dialog-ok")));

        ProgramWindows windows;
        for (const auto& [button, kind] : {std::pair{"BitBtn1", "yes"}, {"BitBtn2", "cancel"}}) {
            const auto* widget = windows.questionnaire.findChild<QPushButton*>(button);
            QVERIFY(widget);
            const QImage stock(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                              "standardbutton-%1-16.png")
                                   .arg(QLatin1String(kind)));
            QVERIFY(!stock.isNull());
            QCOMPARE(widget->icon().pixmap(16).toImage().convertToFormat(
                         QImage::Format_ARGB32_Premultiplied),
                     stock.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
};

QTEST_MAIN(StartupCostTest)
#include "startup_cost_test.moc"
