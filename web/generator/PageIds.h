#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Element ids are the widgets' object names; a widget of another window whose name the
// main window also uses gets its window's name in front, whatever order the windows are
// walked in. The ids of what has no widget of its own, each made here.
class PageIds {
public:
    explicit PageIds(const QWidget& main);
    [[nodiscard]] QString Of(const QWidget& widget, const QWidget& window);
    [[nodiscard]] static QString Caption(const QString& window);
    [[nodiscard]] static QString Paragraph(const QString& window, int n);
    [[nodiscard]] static QString ButtonRow(const QString& window);
    [[nodiscard]] static QString Lines(const QString& box);
    [[nodiscard]] static QString MottoText(const QString& box);
    [[nodiscard]] static QString MottoButton(const QString& box, const QString& text);

private:
    const QWidget& Main;
    QStringList MainNames;
    QStringList Taken;
};
