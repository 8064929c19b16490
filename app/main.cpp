#include "ApplicationSetup.h"
#include "UQuest.h"
#include "UResul.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplication();

    // The first window created is the main one; closing it ends the program.
    TForm1 questionnaire;
    Form1 = &questionnaire;
    TForm2 result;
    Form2 = &result;

    questionnaire.show();
    return QApplication::exec();
}
