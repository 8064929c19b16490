// What any Qt window with text costs: a 792 x 555 window with one label and one push
// button. With --ticking it also has a status-bar label that grows by one character
// every 100 ms, the idle work a typing marquee cannot do without.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.resize(792, 555);
    QLabel label(QStringLiteral("Este teste ajuda você a identificar suas áreas de interesse."),
                 &window);
    label.move(8, 0);
    QPushButton button(QStringLiteral("Resultado"), &window);
    button.setGeometry(536, 4, 85, 25);

    QStatusBar* bar = nullptr;
    QLabel* typed = nullptr;
    QTimer timer;
    if (argc > 1 && std::strcmp(argv[1], "--ticking") == 0) {
        bar = new QStatusBar(&window);
        bar->setGeometry(0, 536, 792, 19);
        typed = new QLabel(bar);
        bar->addWidget(typed, 1);
        QObject::connect(&timer, &QTimer::timeout, [typed] {
            const QString text = typed->text();
            typed->setText(text.size() < 53 ? text + QLatin1Char('x') : QString());
        });
        timer.start(100);
    }
    window.show();
    return QApplication::exec();
}
