#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

// The windows were drawn in "MS Sans Serif"; where that face is missing it is mapped,
// once, to a sans-serif face of close metrics.
inline const QString DesignFamily = QStringLiteral("MS Sans Serif");
void MapDesignFonts();

[[nodiscard]] QFont DesignFont(int pixelHeight);

// A blue label at its design place, as wide as its text in the face actually used.
QLabel* CreateDesignLabel(QWidget* parent, const QString& objectName, QPoint topLeft,
                          const QString& text);
