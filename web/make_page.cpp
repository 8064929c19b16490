// Writes the web page from the real windows: starts TForm1, TForm2 and the motto box off
// screen as the program does, walks their widgets into plain data (PageData), and makes
// the style (PageStyle, with the layout of PageLayout) and the markup (PageMarkup) from
// it, so that the page cannot drift from the desktop program.
//
//   make_page <page template> <templates folder> <page style> <design style> <page out>

#include "ApplicationSetup.h"
#include "ApplicationWindows.h"
#include "PageData.h"
#include "PageMarkup.h"
#include "PageStyle.h"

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
    if (argc != 6)
        Fail(QStringLiteral("usage: make_page <page template> <templates folder> <page style> "
                            "<design style> <page out>"));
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

    // The roles are what quelvane.js and the style sheets know each window by.
    PageIds ids;
    PageParts parts;
    parts.windows.push_back(WalkWindow(windows.questionnaire, QStringLiteral("main"),
                                       QStringLiteral("questionnaire"), ids));
    parts.windows.push_back(
        WalkWindow(windows.result, QStringLiteral("dialog"), QStringLiteral("result"), ids));
    parts.motto = WalkMotto(*motto, QStringLiteral("motto"));

    // The design's columns where each has room for the longest captions in two lines of
    // the browser's text; in em, so that a larger text setting asks for more room.
    parts.designQuery = QStringLiteral("(min-width:60em)");
    parts.style = PageSheet(parts.windows, ReadText(argv[3]), ReadText(argv[4]), parts.designQuery);

    const QString html = RenderPage(
        ReadTemplates(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])), parts);
    QFile out(QString::fromLocal8Bit(argv[5]));
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0)
        Fail(QStringLiteral("cannot write %1").arg(out.fileName()));
    return EXIT_SUCCESS;
}
