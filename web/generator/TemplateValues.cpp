/*
 * Fills values that may be missing, noting the key either way.
 */
#include "TemplateValues.h"

void TemplateValues::TextOrNone(const std::string& key, const QString& text) {
    if (text.isEmpty())
        Flag(key, false);
    else
        Text(key, text);
}

void TemplateValues::Glyph(const std::string& key, const QString& kind, const QString& owner) {
    if (kind.isEmpty()) {
        // Given even when empty, as RenderAlone refuses a template naming a key that was not
        // given.
        Text(key, std::string());
        return;
    }
    const auto drawing = Templates.partials.find("glyph-" + kind.toStdString());
    if (drawing == Templates.partials.end())
        throw PageError(
            QStringLiteral("%1 has the glyph %2, which no template draws").arg(owner, kind));
    Text(key, drawing->second);
}
