#pragma once

#include "PageRecords.h"

#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

// The walk that takes the page's data from the real windows (WalkWindow, WalkMotto), with
// the pictures it reads from them (the window icon, the buttons' glyphs), and the ids it
// gives their parts (PageIds). Only make_page walks; page_data_test tests the walk.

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

// Walks one window's widgets, which the page must be able to show, in the keyboard's
// order; role is what the page's script and style know it by.
[[nodiscard]] PageWindow WalkWindow(const QWidget& window, const QString& element,
                                    const QString& role, PageIds& ids);
[[nodiscard]] PageMotto WalkMotto(const QMessageBox& box, const QString& role);
