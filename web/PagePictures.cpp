/*
 * Turns Qt icons into what the page can hold: a window icon into three PNG data URLs, and a
 * button's icon into the name of the built-in set whose picture it equals.
 */
#include "PagePictures.h"

#include "BuiltInPictures.h"
#include "PageData.h"

#include <QBuffer>
#include <QPushButton>

namespace {

QString PngDataUrl(const QPixmap& pixmap) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

std::array<QString, 3> IconSources(const QIcon& icon) {
    return {PngDataUrl(icon.pixmap(16)), PngDataUrl(icon.pixmap(32)), PngDataUrl(icon.pixmap(48))};
}

QString GlyphOf(const QPushButton& button) {
    if (button.icon().isNull())
        return {};
    // The match is by pixels: both sides are drawn at 16 and compared as images, and the first
    // equal set gives the name.
    const QImage image = button.icon().pixmap(16).toImage();
    for (const BuiltInPicture& picture : BuiltInPictures())
        if (BuiltInIcon(picture.set).pixmap(16).toImage() == image)
            return QString::fromUtf8(picture.set.data(),
                                     static_cast<qsizetype>(picture.set.size()));
    throw PageError(
        QStringLiteral("%1 has a glyph the page has no drawing of").arg(button.objectName()));
}
