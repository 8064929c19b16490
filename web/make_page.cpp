// Writes the web page from the real windows: starts TForm1, TForm2 and the motto box off
// screen as the program does, walks their widgets into plain data (PageData) and where
// each stands into the style (PageStyle), and fills the markup templates with them
// (PageMarkup), so that the page cannot drift from the desktop program.
//
//   make_page <page template> <window template> <motto template> <page style>
//             <design style> <page out>

#include "ApplicationSetup.h"
#include "ApplicationWindows.h"
#include "PageData.h"
#include "PageFail.h"
#include "PageMarkup.h"
#include "PageStyle.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <cstdlib>

namespace {

QString ReadText(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 7)
        Fail(QStringLiteral("usage: make_page <page template> <window template> <motto template> "
                            "<page style> <design style> <page out>"));
    QApplication application(argc, argv);
    SetUpApplication();
    ApplicationWindows windows;
    windows.questionnaire.stb1DblClick();
    const QMessageBox* motto = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MottoBox"))
            motto = qobject_cast<QMessageBox*>(window);
    if (!motto)
        Fail(QStringLiteral("the motto box did not open"));

    PageStyle style;
    PageIds ids;
    PageParts parts;
    parts.windows.push_back(WalkWindow(windows.questionnaire, QStringLiteral("main"), style, ids));
    parts.windows.push_back(WalkWindow(windows.result, QStringLiteral("dialog"), style, ids));
    parts.motto = WalkMotto(*motto);

    // The design's columns where each has room for the longest captions in two lines of
    // the browser's text; in em, so that a larger text setting asks for more room.
    parts.designQuery = QStringLiteral("(min-width:60em)");
    style.Rule(QStringLiteral(".window"),
               QStringLiteral("border-width:%1px").arg(StandardFrame.width() / 2), true);
    parts.style = style.Sheet(ReadText(argv[4]), ReadText(argv[5]), parts.designQuery);

    const QString html =
        RenderPage({ReadText(argv[1]), ReadText(argv[2]), ReadText(argv[3])}, parts);
    QFile out(QString::fromLocal8Bit(argv[6]));
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0)
        Fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return EXIT_SUCCESS;
}
