#pragma once

#include <QIcon>
#include <QString>

#include <array>

class QPushButton;

// The window icon as data URLs at one, two and three times the density, so that the
// caption's 16 pixels stay sharp on every screen.
[[nodiscard]] std::array<QString, 3> IconSources(const QIcon& icon);

// Which of the built-in stock glyphs a button shows ("yes", "cancel"), or none; the page
// draws its own of each.
[[nodiscard]] QString GlyphOf(const QPushButton& button);
