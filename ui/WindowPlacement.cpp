/*
 * Centres a window, frame included, on the virtual desktop.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint DesktopCentre(QRect desktop, QSize outer) {
    // A desktop 1000 wide and a window 600 wide give (1000 - 600) / 2 = 200; a wider window gives
    // 0.
    return {desktop.x() + std::max(0, (desktop.width() - outer.width()) / 2),
            desktop.y() + std::max(0, (desktop.height() - outer.height()) / 2)};
}

void CentreOnFirstShow(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (window.testAttribute(Qt::WA_Moved) || screen == nullptr)
        return;
    window.move(DesktopCentre(screen->virtualGeometry(), OuterSize(window.size())));
}
