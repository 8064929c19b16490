#include "ApplicationSetup.h"

#include "BuildSettings.h"
#include "BuiltInPictures.h"
#include "DesignWidgets.h"
#include "KeysOnRelease.h"
#include "ReaderAccess.h"

#include <QApplication>
#include <QStyle>
#include <QTranslator>

void ChoosePlatform() {
#ifdef QUELVANE_WINDOWS_PLATFORM
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QUELVANE_WINDOWS_PLATFORM);
#endif
}

void SetUpApplication() {
    QCoreApplication::setApplicationName(ApplicationTitle);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ApplicationVersion));
    // No display name: the toolkit would append it to every window caption.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
    // Every size built in, so that a task bar picks a sharp one.
    QApplication::setWindowIcon(BuiltInIcon("window"));
    // The program speaks only Portuguese, whatever the system's language, and so does
    // its toolkit.
    auto* toolkitTexts = new QTranslator(QCoreApplication::instance());
    if (toolkitTexts->load(QStringLiteral(":/translations/qtbase_pt_BR.qm")))
        QCoreApplication::installTranslator(toolkitTexts);
#ifdef Q_OS_WIN
    // The fixed layout is drawn for the Vista style's metrics; on Windows 11, Qt 6.7 and
    // later would pick their Windows 11 style, whose controls are larger.
    QApplication::setStyle(QStringLiteral("windowsvista"));
#endif
    MapDesignFonts();
    InstallReaderAccess();
    InstallKeysOnRelease();
}
