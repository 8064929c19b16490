#include "ApplicationSetup.h"
#include "ApplicationWindows.h"
#include "ReaderKeys.h"

#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

// With no display to reach, the toolkit prints lines of its own in English and aborts.
// While the application object is being made, its messages are held back: a fatal one
// becomes one Portuguese sentence and a plain failed exit; otherwise they are passed on
// once it exists.
struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
QList<HeldMessage> HeldMessages;
QtMessageHandler ToolkitHandler = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs("quelvane: não foi possível abrir a janela: o programa precisa de uma tela "
                   "gráfica, e nenhuma foi encontrada.\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
    HeldMessages.append({type, context.category, text});
}

void PassOnHeldMessages() {
    qInstallMessageHandler(ToolkitHandler);
    for (const HeldMessage& message : std::as_const(HeldMessages))
        ToolkitHandler(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                       message.text);
    HeldMessages.clear();
}

} // namespace

int main(int argc, char* argv[]) {
    ToolkitHandler = qInstallMessageHandler(HoldStartupMessage);
    ChoosePlatform();
    ReaderApplication application(argc, argv);
    PassOnHeldMessages();
    SetUpApplication();

    // The first window created is the main one; closing it ends the program.
    ApplicationWindows windows;
    windows.questionnaire.show();
    return QApplication::exec();
}
