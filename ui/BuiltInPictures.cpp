/*
 * Builds an icon from the embedded pixels whose set name matches; an unknown name gives an icon
 * without pictures.
 */
#include "BuiltInPictures.h"

#include <QImage>
#include <QPixmap>

QIcon BuiltInIcon(std::string_view set) {
    QIcon icon;
    // QImage wraps the array as it stands, so rows must follow each other without padding.
    for (const BuiltInPicture& picture : BuiltInPictures())
        if (picture.set == set)
            icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(picture.pixels),
                                                     picture.width, picture.height,
                                                     QImage::Format_ARGB32_Premultiplied)));
    return icon;
}
