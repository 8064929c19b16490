/*
 * Makes element ids from object names, and stops on a nameless widget or a repeated id. The
 * constructor gathers the names of the main window's parts before Of can be called, so a clash is
 * known even when another window is walked first. Of records each id it returns, so a second call
 * for the same widget throws.
 */
#include "PageIds.h"

#include "PageRecords.h"

#include <QWidget>

PageIds::PageIds(const QWidget& main) : Main(main) {
    for (const QObject* part : main.findChildren<QObject*>())
        MainNames << part->objectName();
}

QString PageIds::Of(const QWidget& widget, const QWidget& window) {
    QString id = widget.objectName();
    if (id.isEmpty())
        throw PageError(
            QStringLiteral("a %1 of %2 has no name")
                .arg(QString::fromLatin1(widget.metaObject()->className()), window.objectName()));
    // Where the main window has a part named ok, the ok of a window named about becomes about_ok.
    if (&window != &Main && MainNames.contains(id))
        id = window.objectName() + QLatin1Char('_') + id;
    if (Taken.contains(id))
        throw PageError(QStringLiteral("two parts of the page are named %1").arg(id));
    Taken << id;
    return id;
}

QString PageIds::Caption(const QString& window) {
    return window + QStringLiteral("Caption");
}
QString PageIds::Paragraph(const QString& window, int n) {
    return QStringLiteral("%1Text%2").arg(window).arg(n);
}
QString PageIds::ButtonRow(const QString& window) {
    return window + QStringLiteral("Buttons");
}
QString PageIds::Lines(const QString& box) {
    return box + QStringLiteral("Lines");
}
QString PageIds::MottoText(const QString& box) {
    return box + QStringLiteral("Text");
}
QString PageIds::MottoButton(const QString& box, const QString& text) {
    return box + text;
}
