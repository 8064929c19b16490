#pragma once

#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>

// The browser's page shows the program as one canvas, which screen readers cannot read.
// This bridge mirrors the accessibility tree of every visible window into the page, as
// elements with ARIA roles placed over their controls and otherwise invisible, from
// each node's role, name, state, place, value and actions alone. The page's elements
// act back on the program: a click runs a node's action, keys go to the control that
// has Qt's focus, and focus follows both ways.
class PageAccessibilityPlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "PageAccessibility.json")

public:
    QAccessibleBridge* create(const QString& key) override;
};

// Accessibility starts inactive, and until it is active no event reaches a bridge:
// call once the application exists.
void MirrorAccessibilityIntoPage();
