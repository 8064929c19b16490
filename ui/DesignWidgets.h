#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// The windows were drawn in "MS Sans Serif"; where that face is missing it is mapped,
// once, to a sans-serif face of close metrics.
inline const QString DesignFamily = QStringLiteral("MS Sans Serif");
void MapDesignFonts();

// The faces the design is drawn in, best first. Windows has "MS Sans Serif" only as a
// bitmap face whose smallest size is taller than the 8-pixel captions, which would be
// clipped; it draws the design in the face's outline twin, "Microsoft Sans Serif", at
// the exact design sizes, or where that is missing (Wine) in a face of Arial's metrics.
[[nodiscard]] QStringList DesignFaces();

[[nodiscard]] QFont DesignFont(int pixelHeight);

// A blue label at its design place, as wide as its text in the face actually used.
QLabel* CreateDesignLabel(QWidget* parent, const QString& objectName, QPoint topLeft,
                          const QString& text);
