#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame the windows were designed with: 4 pixels a side, a 23-pixel caption.
inline constexpr QSize StandardFrame{8, 27};

[[nodiscard]] constexpr QSize OuterSize(QSize client) {
    return client + StandardFrame;
}

// Where a window of `outer` size stands when centred on `desktop`, never left of or
// above its corner.
[[nodiscard]] QPoint DesktopCentre(QRect desktop, QSize outer);

// Centres `window` on the whole desktop, all screens together, unless it has been
// placed before; call it as the window is shown.
void CentreOnFirstShow(QWidget& window);
