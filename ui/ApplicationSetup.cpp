#include "ApplicationSetup.h"

#include "BuildSettings.h"
#include "DesignWidgets.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication() {
    QCoreApplication::setApplicationName(ApplicationTitle);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ApplicationVersion));
    // No display name: the toolkit would append it to every window caption.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quelvane.png")));
    MapDesignFonts();
}
