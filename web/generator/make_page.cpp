// Writes the web page from the real windows: starts TForm1, TForm2 and the motto box off
// screen as the program does, walks their widgets into plain data (PageWalk, into
// PageRecords), and makes the style (PageStyle, with the layout of PageLayout) and the
// markup (PageMarkup) from it, so that the page cannot drift from the desktop program.
//
//   make_page <page template> <templates folder> <page style> <design style> <page out>

#include "ApplicationSetup.h"
#include "ApplicationWindows.h"
#include "PageMarkup.h"
#include "PageStyle.h"
#include "PageWalk.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

QString ReadText(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw PageError(QStringLiteral("cannot read %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fputs("usage: make_page <page template> <templates folder> <page style> "
                   "<design style> <page out>\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    SetUpApplication();
    try {
        ApplicationWindows windows;
        const QMessageBox& motto = *windows.questionnaire.ShowMotto();

        // Each window by its role, which quelvane.js and the style sheets know it by.
        PageIds ids(windows.questionnaire);
        PageParts parts;
        parts.windows.push_back(WalkWindow(windows.questionnaire, QStringLiteral("main"),
                                           QStringLiteral("questionnaire"), ids));
        parts.windows.push_back(
            WalkWindow(windows.result, QStringLiteral("dialog"), QStringLiteral("result"), ids));
        parts.motto = WalkMotto(motto, QStringLiteral("motto"));

        // The design's columns where each has room for the longest captions in two lines
        // of the browser's text; in em, so that a larger text setting asks for more room.
        parts.designQuery = QStringLiteral("(min-width:60em)");
        parts.style =
            PageSheet(parts.windows, ReadText(argv[3]), ReadText(argv[4]), parts.designQuery);

        const QString html = RenderPage(
            ReadTemplates(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])), parts);
        QFile out(QString::fromLocal8Bit(argv[5]));
        if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0)
            throw PageError(QStringLiteral("cannot write %1").arg(out.fileName()));
    } catch (const PageError& error) {
        std::fprintf(stderr, "make_page: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
