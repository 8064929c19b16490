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

// While installed, counts the fonts that the font database reads and the scans for
// image-format plug-ins, which the first image decoded starts.
int FontsRead = 0;
int ImageFormatScans = 0;
QtMessageHandler Previous = nullptr;
void CountCosts(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "qt.text.font.db") == 0) {
        FontsRead += text.startsWith(QLatin1String("Adding font")) ? 1 : 0;
        return;
    }
    if (qstrcmp(context.category, "qt.core.plugin.factoryloader") == 0) {
        ImageFormatScans += text.contains(QLatin1String("checking directory path")) &&
                                    text.contains(QLatin1String("imageformats"))
                                ? 1
                                : 0;
        return;
    }
    Previous(type, context, text);
}

} // namespace

// What start-up must not pay for. Runs in a process of its own, so that nothing before
// it has read the font database or decoded an image.
class StartupCostTest : public QObject {
    Q_OBJECT

    QTemporaryDir themes;

private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules(
            QStringLiteral("qt.text.font.db.debug=true\nqt.core.plugin.factoryloader.debug=true"));
        Previous = qInstallMessageHandler(CountCosts);
    }
    void cleanupTestCase() {
        qInstallMessageHandler(Previous);
        QLoggingCategory::setFilterRules(QString());
    }

    // Mapping the design face asks nothing of the font database, whose first use reads
    // every installed font.
    void settingUpReadsNoFontDatabase() {
        SetUpApplication();
        const int readBySetUp = FontsRead;
        (void)QFontMetrics(QFont()).height(); // proves that the counting works
        QCOMPARE(readBySetUp, 0);
        QVERIFY(FontsRead > 0);
    }

    // The window icon and the button glyphs are built in as pixels: setting up and showing
    // the questionnaire decode no image, so the image-format plug-ins are never looked for.
    void showingTheQuestionnaireDecodesNoImage() {
        {
            ProgramWindows windows;
            (void)windows.ShowQuestionnaire();
            (void)windows.questionnaire.grab(); // paints it whether or not it became active
        }
        const int scansToShow = ImageFormatScans;
        (void)QImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                    "standardbutton-yes-16.png")); // proves the counting
        QCOMPARE(scansToShow, 0);
        QVERIFY(ImageFormatScans > 0);
    }

    // A desktop icon theme that offers its own "dialog-ok", "dialog-cancel" and
    // "process-stop" changes nothing: the glyphs are the toolkit's stock images, in both
    // sizes, and the theme is never searched.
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
            for (const int size : {16, 32}) {
                const QImage stock(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                                  "standardbutton-%1-%2.png")
                                       .arg(QLatin1String(kind))
                                       .arg(size));
                QVERIFY(!stock.isNull());
                QCOMPARE(widget->icon()
                             .pixmap(stock.size())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         stock.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
        }
    }
};

QTEST_MAIN(StartupCostTest)
#include "startup_cost_test.moc"
