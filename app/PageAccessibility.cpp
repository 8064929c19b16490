/*
 * Builds a JSON tree of the visible windows and their controls from Qt's accessibility interfaces
 * and has JavaScript turn it into elements over the canvas. PageBridge starts the work: an
 * accessibility event or its poll timer runs Mirror, which gathers nodes through Collect and
 * Describe and hands the text to MirrorTree. The way back goes from the page's listeners to Act,
 * FocusNode and Key, through the functions exported on Module. Both directions share the nodes'
 * accessibility ids, and the flag page.focusing keeps the page's own focus moves from coming back
 * as requests.
 */
#include "PageAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <string>

#include <emscripten.h>
#include <emscripten/bind.h>

namespace {

// The page's side: one invisible element per node, kept by the node's id, placed over
// its control; a tree that has not changed since the last call changes nothing.
// clang-format off
EM_JS(void, MirrorTree, (const char* json), {
    const text = UTF8ToString(json);
    if (!Module.quelvanePage) {
        const root = document.createElement("div");
        root.id = "acessivel";
        // With pointer-events:none the mouse and touch reach the canvas beneath, while a click
        // that a screen reader sends to an element still arrives at the listeners below.
        root.style.cssText = "position:absolute;inset:0;overflow:hidden;pointer-events:none;" +
                             "color:transparent;font-size:1px;";
        document.getElementById("tela").appendChild(root);
        const idOf = function(event) {
            const element = event.target.closest("[data-id]");
            return element ? Number(element.dataset.id) : null;
        };
        // A click, or a screen reader's "activate", runs the node's action.
        root.addEventListener(
            "click", function(event) {
                const id = idOf(event);
                if (id !== null) {
                    event.preventDefault();
                    Module.quelvaneAct(id);
                }
            });
        root.addEventListener(
            "focusin", function(event) {
                const id = idOf(event);
                // The browser fires focusin before focus() returns, so the flag tells a focus move
                // made by MirrorTree from any other, and only the others are passed to the
                // program.
                if (id !== null && !Module.quelvanePage.focusing)
                    Module.quelvaneFocus(id);
            });
        // Keys on an element go to the control that has the program's focus, as they
        // would from the canvas.
        for (const type of["keydown", "keyup"])
            root.addEventListener(
                type, function(event) {
                    // Combinations with Ctrl, Alt or Meta stay with the browser; Shift goes on,
                    // because Key needs it for Shift+Tab.
                    if (event.ctrlKey || event.altKey || event.metaKey)
                        return;
                    // Only a key that Key has delivered loses its browser effect; an unlisted one
                    // such as F5 still works in the page.
                    if (Module.quelvaneKey(type === "keydown", event.key, event.shiftKey))
                        event.preventDefault();
                });
        Module.quelvanePage = {root : root, nodes : new Map(), last : "", focusing : false};
    }
    const page = Module.quelvanePage;
    if (text === page.last)
        return;
    page.last = text;
    const seen = new Set();
    let focused = null;
    const attributes = function(element, node) {
        const set = function(name, value) {
            if (value === null)
                element.removeAttribute(name);
            else if (element.getAttribute(name) !== value)
                element.setAttribute(name, value);
        };
        const control = [ "checkbox", "button", "textbox" ].includes(node.role);
        const area = [ "region", "dialog", "alertdialog" ].includes(node.role);
        set("role", control || area ? node.role : null);
        set("aria-label", control || area ? node.name : null);
        set("aria-modal", node.role === "region" || !area ? null : "true");
        set("aria-checked", node.checked === undefined ? null : String(node.checked));
        set("aria-readonly", node.role === "textbox" ? "true" : null);
        set("aria-multiline", node.role === "textbox" ? "true" : null);
        set("tabindex", control ? "-1" : null);
        const content = node.role === "textbox" ? node.value : control || area ? "" : node.name;
        // Setting textContent on an area would delete the child elements that sync keeps inside
        // it.
        if (!area&& element.textContent !== content)
            element.textContent = content;
    };
    const sync = function(parent, nodes, origin) {
        nodes.forEach(function(node, index) {
            let element = page.nodes.get(node.id);
            // An element is reused as long as its id and role agree, so focus resting on it can
            // stay there; a changed role gets a fresh element, which takes over the map entry.
            if (!element || element.dataset.role !== node.role) {
                element = document.createElement("div");
                element.dataset.id = node.id;
                element.dataset.role = node.role;
                element.style.position = "absolute";
                element.style.overflow = "hidden";
                element.style.outline = "none";
                page.nodes.set(node.id, element);
            }
            seen.add(node.id);
            attributes(element, node);
            // Qt gives rects in screen coordinates, but an absolutely placed element counts from
            // its parent, so the parent's corner is taken off: a box at (120, 90) in a window at
            // (100, 50) gets left 20px and top 40px.
            const[x, y, width, height] = node.rect;
            element.style.left = (x - origin[0]) + "px";
            element.style.top = (y - origin[1]) + "px";
            element.style.width = width + "px";
            element.style.height = height + "px";
            // Document order is reading order, so the element is put at its node's index;
            // insertBefore moves an element that is already in the page rather than copying it.
            if (parent.children[index] !== element)
                parent.insertBefore(element, parent.children[index] || null);
            if (node.focused)
                focused = element;
            sync(element, node.children || [], node.rect);
        });
        // By now the wanted elements hold the first places, so whatever follows is stale,
        // including an element replaced because its role changed.
        while (parent.children.length > nodes.length)
            parent.lastElementChild.remove();
    };
    sync(page.root, JSON.parse(text), [ 0, 0 ]);
    for (const id of page.nodes.keys())
        if (!seen.has(id))
            page.nodes.delete(id);
    // The page's focus follows the program's, unless the visitor has taken it elsewhere
    // in the page (a link).
    const active = document.activeElement;
    if (focused&& active !== focused && (active === document.body || active.tagName === "CANVAS" || page.root.contains(active))) {
        page.focusing = true;
        focused.focus({preventScroll : true});
        page.focusing = false;
    }
});

// clang-format on

struct PageRoleName {
    QAccessible::Role role;
    const char* name;
};
// The page's roles for the toolkit's. A status bar is shown by its name, not by its
// parts, which may change all the time.
constexpr std::array<PageRoleName, 8> PageRoles{{
    {QAccessible::CheckBox, "checkbox"},
    {QAccessible::Button, "button"},
    {QAccessible::StaticText, "text"},
    {QAccessible::EditableText, "textbox"},
    {QAccessible::StatusBar, "statusbar"},
    {QAccessible::Dialog, "dialog"},
    {QAccessible::AlertMessage, "alertdialog"},
    {QAccessible::Window, "region"},
}};

// Null for a node of any other role: only a container, whose children stand in its
// place.
const char* PageRole(QAccessible::Role role) {
    const auto* found =
        std::find_if(PageRoles.begin(), PageRoles.end(),
                     [role](const PageRoleName& page) { return page.role == role; });
    return found != PageRoles.end() ? found->name : nullptr;
}

// Whether a change to the node can change the page: not one within a status bar, whose
// parts the page does not show (its typing changes them ten times a second).
bool ShownInPage(QAccessibleInterface* node) {
    // The walk begins at the parent, so a change to the status bar itself, such as its name, still
    // counts, as does an event without a node.
    for (QAccessibleInterface* above = node != nullptr ? node->parent() : nullptr; above != nullptr;
         above = above->parent())
        if (above->role() == QAccessible::StatusBar)
            return false;
    return true;
}

// Calling uniqueId also registers the node, which lets Reachable find it again from the id that
// the page sends back. The checked key is written only for checkable nodes, because MirrorTree
// takes a missing key to mean no aria-checked at all.
QJsonObject Describe(QAccessibleInterface* node, const char* role) {
    const QRect place = node->rect();
    const QAccessible::State state = node->state();
    QJsonObject described{
        {"id", static_cast<double>(QAccessible::uniqueId(node))},
        {"role", QString::fromLatin1(role)},
        {"name", node->text(QAccessible::Name)},
        {"rect", QJsonArray{place.x(), place.y(), place.width(), place.height()}},
    };
    if (state.checkable)
        described[QStringLiteral("checked")] = static_cast<bool>(state.checked);
    if (state.focused)
        described[QStringLiteral("focused")] = true;
    if (node->role() == QAccessible::EditableText)
        described[QStringLiteral("value")] = node->text(QAccessible::Value);
    return described;
}

// Flattens the tree in order: a node with a page role is appended and not entered, one without is
// replaced by its children, and an invisible one is dropped with everything below it. A check box
// two plain containers deep thus lands directly in the window's list.
void Collect(QAccessibleInterface* node, QJsonArray& into) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        const char* role = PageRole(child->role());
        if (role == nullptr) {
            Collect(child, into);
            continue;
        }
        into.append(Describe(child, role));
    }
}

// Every visible window, the main one first and modal ones after it.
void Mirror() {
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windows.append(window);
    std::stable_sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        return !a->isModal() && b->isModal();
    });
    QJsonArray tree;
    for (QWidget* window : std::as_const(windows)) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
        if (node == nullptr)
            continue;
        // Falling back to region keeps a window with an unlisted role an area, whose child
        // elements MirrorTree leaves in place.
        const char* role = PageRole(node->role());
        QJsonObject described = Describe(node, role != nullptr ? role : "region");
        QJsonArray children;
        Collect(node, children);
        described[QStringLiteral("children")] = children;
        tree.append(described);
    }
    MirrorTree(QJsonDocument(tree).toJson(QJsonDocument::Compact).constData());
}

// A node the visitor may reach: not behind a modal window.
QWidget* Reachable(unsigned id) {
    // The page may still hold an id whose control is gone, so the lookup can give null; a node
    // that does not stand for a widget is refused too.
    QAccessibleInterface* node = QAccessible::accessibleInterface(id);
    auto* widget = node != nullptr ? qobject_cast<QWidget*>(node->object()) : nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (widget == nullptr || (modal != nullptr && !modal->isAncestorOf(widget) && modal != widget))
        return nullptr;
    return widget;
}

void Act(unsigned id) {
    if (Reachable(id) == nullptr)
        return;
    // Reachable has just found a node under this id, so the second lookup is not null. The first
    // action listed is the one that a click runs.
    QAccessibleActionInterface* actions = QAccessible::accessibleInterface(id)->actionInterface();
    if (actions != nullptr && !actions->actionNames().isEmpty())
        actions->doAction(actions->actionNames().constFirst());
}

void FocusNode(unsigned id) {
    QWidget* widget = Reachable(id);
    if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus)
        return;
    // Qt gives keyboard focus only within the active window, so the window is activated first.
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

struct PageKey {
    const char* name;
    Qt::Key key;
    const char* text;
};
// The names are the browser's KeyboardEvent.key values. Printable characters other than the space
// are absent, so Key returns false for them.
constexpr std::array<PageKey, 10> PageKeys{{
    {"Enter", Qt::Key_Return, "\r"},
    {"Escape", Qt::Key_Escape, "\x1b"},
    {" ", Qt::Key_Space, " "},
    {"Tab", Qt::Key_Tab, "\t"},
    {"ArrowUp", Qt::Key_Up, ""},
    {"ArrowDown", Qt::Key_Down, ""},
    {"ArrowLeft", Qt::Key_Left, ""},
    {"ArrowRight", Qt::Key_Right, ""},
    {"Home", Qt::Key_Home, ""},
    {"End", Qt::Key_End, ""},
}};

// True if the key went to the program.
bool Key(bool press, const std::string& name, bool shift) {
    const auto* known = std::find_if(PageKeys.begin(), PageKeys.end(),
                                     [&name](const PageKey& key) { return name == key.name; });
    QWidget* target = QApplication::focusWidget();
    if (known == PageKeys.end() || target == nullptr)
        return false;
    // Qt reports Shift+Tab as Key_Backtab, which moves the focus backwards.
    const Qt::Key key = known->key == Qt::Key_Tab && shift ? Qt::Key_Backtab : known->key;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                    shift ? Qt::ShiftModifier : Qt::NoModifier, QString::fromLatin1(known->text));
    // Delivery is finished when sendEvent returns, so an event on the stack is enough; the result
    // is true even if the control ignored the key.
    QApplication::sendEvent(target, &event);
    return true;
}

EMSCRIPTEN_BINDINGS(quelvane_page) {
    emscripten::function("quelvaneAct", &Act);
    emscripten::function("quelvaneFocus", &FocusNode);
    emscripten::function("quelvaneKey", &Key);
}

// Mirrors the tree once per turn of the event loop in which anything changed, and, for
// what moves without telling (a scrolled column), every quarter of a second.
class PageBridge : public QAccessibleBridge {
public:
    PageBridge() {
        Pending.setSingleShot(true);
        QObject::connect(&Pending, &QTimer::timeout, &Mirror);
        Poll.setInterval(250);
        QObject::connect(&Poll, &QTimer::timeout, &Mirror);
        // A run that finds the tree unchanged yields the same text and ends at the comparison in
        // MirrorTree.
        Poll.start();
    }
    void setRootObject(QAccessibleInterface* /*root*/) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        // A zero delay fires once control is back in the event loop, so a burst of fifty events
        // costs one Mirror. Testing isActive first spares the walk up the parents while a run is
        // already due.
        if (!Pending.isActive() && ShownInPage(event->accessibleInterface()))
            Pending.start(0);
    }

private:
    QTimer Pending;
    QTimer Poll;
};

} // namespace

QAccessibleBridge* PageAccessibilityPlugin::create(const QString& /*key*/) {
    return new PageBridge;
}

void MirrorAccessibilityIntoPage() {
    QAccessible::setActive(true);
}
