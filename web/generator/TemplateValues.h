#pragma once

#include "PageMarkup.h"

#include <QString>

#include <kainjow/mustache.hpp>

#include <set>
#include <string>
#include <vector>

// What a template is rendered with, each key noted as it is given: mustache renders a key
// that no one gives as nothing, so the keys given are checked against the keys that the
// templates name.
class TemplateValues {
public:
    using Keys = std::set<std::string>;

    TemplateValues(const PageTemplates& templates, Keys& keys)
        : Templates(templates), Given(keys) {}

    // Always a string: a character pointer would become a flag.
    void Text(const std::string& key, const QString& text) { Text(key, text.toStdString()); }
    void Text(const std::string& key, const std::string& text) {
        Set(key, kainjow::mustache::data(text));
    }
    void Flag(const std::string& key, bool on) { Set(key, kainjow::mustache::data(on)); }
    // A text as a section, which is false where there is none.
    void TextOrNone(const std::string& key, const QString& text);
    // The drawing of a button's glyph, the partial glyph-<kind>, which goes in as it is;
    // nothing where the button has none.
    void Glyph(const std::string& key, const QString& kind, const QString& owner);

    // A list, each item's values given by fill.
    template <class Item, class Fill>
    void List(const std::string& key, const std::vector<Item>& items, Fill fill) {
        kainjow::mustache::data list(kainjow::mustache::data::type::list);
        for (const Item& item : items) {
            TemplateValues one(Templates, Given);
            fill(one, item);
            list << one.Values;
        }
        Set(key, list);
    }

    // One section of values, given by fill.
    template <class Fill> void Section(const std::string& key, Fill fill) {
        TemplateValues one(Templates, Given);
        fill(one);
        Set(key, one.Values);
    }

    [[nodiscard]] const kainjow::mustache::data& Data() const { return Values; }
    [[nodiscard]] const PageTemplates& TemplatesGiven() const { return Templates; }
    [[nodiscard]] Keys& KeysGiven() const { return Given; }

private:
    const PageTemplates& Templates;
    Keys& Given;
    kainjow::mustache::data Values;

    void Set(const std::string& key, const kainjow::mustache::data& value) {
        Given.insert(key);
        Values.set(key, value);
    }
};
