/*
 * Hashes the style's UTF-8 bytes, so the page must embed identical text.
 */
#include "PagePolicy.h"

#include <QCryptographicHash>

QString StyleSource(const QString& style) {
    return QStringLiteral("'sha256-%1'")
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(style.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}
