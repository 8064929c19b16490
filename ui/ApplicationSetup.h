#pragma once

#include <QString>

// The application's title: the taskbar, the main window and the motto box show it.
inline const QString ApplicationTitle = QStringLiteral("Quelvane");

// Chooses the platform plug-in's options the design is drawn with, unless
// QT_QPA_PLATFORM names a plug-in; call it before the application object exists.
void ChoosePlatform();

// Names the application and prepares what both windows need; call it once, right
// after the application object exists and before any window is created.
void SetUpApplication();
