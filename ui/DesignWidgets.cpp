#include "DesignWidgets.h"

#include <QLabel>

#include <algorithm>

namespace {
constexpr int DesignLabelHeight = 13;
}

// Substitutes are tried only after the family itself, so an installed "MS Sans Serif"
// still wins; asking the font database first would only cost an alias lookup.
void MapDesignFonts() {
    QFont::insertSubstitutions(DesignFamily,
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

QStringList DesignFaces() {
#ifdef Q_OS_WIN
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
            QStringLiteral("Liberation Sans")};
#else
    return {DesignFamily};
#endif
}

QFont DesignFont(int pixelHeight) {
    QFont font;
    font.setFamilies(DesignFaces());
    font.setPixelSize(pixelHeight);
    return font;
}

QLabel* CreateDesignLabel(QWidget* parent, const QString& objectName, QPoint topLeft,
                          const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    const QSize hint = label->sizeHint();
    label->setGeometry(
        QRect(topLeft, QSize(hint.width(), std::max(DesignLabelHeight, hint.height()))));
    return label;
}
