#pragma once

#include "PageIds.h"
#include "PageRecords.h"

#include <QString>

class QMessageBox;
class QWidget;

// The walk that takes the page's data from the real windows (WalkWindow, WalkMotto): each
// window's caption, icon and text, and each of its widgets by the walk of its kind of
// control (ControlKinds), with the ids it gives their parts (PageIds). Only make_page
// walks; page_data_test tests the walk.

// Walks one window's widgets, which the page must be able to show, in the keyboard's
// order; role is what the page's script and style know it by.
[[nodiscard]] PageWindow WalkWindow(const QWidget& window, const QString& element,
                                    const QString& role, PageIds& ids);
[[nodiscard]] PageMotto WalkMotto(const QMessageBox& box, const QString& role);
