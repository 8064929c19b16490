#include "PageWalk.h"

#include "ControlKinds.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QMessageBox>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace {

QString PngDataUrl(const QPixmap& pixmap) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The window icon as data URLs at one, two and three times the density, so that the
// caption's 16 pixels stay sharp on every screen.
std::array<QString, 3> IconSources(const QIcon& icon) {
    return {PngDataUrl(icon.pixmap(16)), PngDataUrl(icon.pixmap(32)), PngDataUrl(icon.pixmap(48))};
}

QStringList FontFamilies(const QFont& font) {
    QStringList families;
    for (const QString& family : font.families())
        families << family << QFont::substitutes(family);
    families.removeDuplicates();
    return families;
}

QWidgetList Widgets(const QWidget& window) {
    QWidgetList widgets;
    for (QObject* child : window.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            widgets << widget;
    return widgets;
}

// The page's keyboard follows its markup, which follows creation order.
void CheckKeyboardOrder(const QWidget& window) {
    QWidgetList created;
    for (QWidget* widget : Widgets(window))
        if (widget->focusPolicy() & Qt::TabFocus)
            created << widget;
    QWidgetList chain;
    for (QWidget* next = created.value(0); next && chain.size() < created.size();
         next = next->nextInFocusChain())
        if (created.contains(next))
            chain << next;
    if (chain != created)
        throw PageError(QStringLiteral("the keyboard order of %1 is not its creation order")
                            .arg(window.objectName()));
}

// The window's widgets in creation order, each taken by the walk of its kind.
std::vector<std::unique_ptr<const PageControl>> WalkControls(const QWidget& window, PageIds& ids) {
    ControlWalk walk(window, ids);
    const QWidgetList widgets = Widgets(window);
    for (qsizetype i = 0; i < widgets.size();) {
        qsizetype taken = 0;
        for (const KindWalk kind : ControlKinds())
            if ((taken = kind(walk, widgets, i)) > 0)
                break;
        if (taken == 0)
            throw PageError(QStringLiteral("%1 is a %2, which the page cannot show")
                                .arg(widgets[i]->objectName(),
                                     QString::fromLatin1(widgets[i]->metaObject()->className())));
        i += taken;
    }
    return std::move(walk.Controls);
}

// The window's text, which a desktop reader says as the window opens, describes the
// control the page's window opens on while it has the focus (quelvane.js): each reader
// says a control's description, where some leave out the window around it. Orca presents
// a page's first focus as a line, without the groups around it, and in Chromium drops a
// control's own description that follows a window's: that control's own comes in its place.
QString OpeningOf(const std::vector<std::unique_ptr<const PageControl>>& controls) {
    QStringList ids;
    for (const auto& control : controls) {
        if (control->IsWindowText())
            ids << control->id;
        else if (control->firstFocus && !control->Description().isEmpty())
            ids << control->Description();
    }
    return ids.join(QLatin1Char(' '));
}

} // namespace

PageWindow WalkWindow(const QWidget& window, const QString& element, const QString& role,
                      PageIds& ids) {
    CheckKeyboardOrder(window);
    const QString name = window.objectName();
    PageWindow walked{element,
                      role,
                      name,
                      PageIds::Caption(name),
                      window.windowTitle(),
                      IconSources(window.windowIcon()),
                      FontFamilies(window.font()),
                      window.font().pixelSize(),
                      window.width(),
                      WalkControls(window, ids),
                      {}};
    walked.opening = OpeningOf(walked.controls);
    return walked;
}

PageMotto WalkMotto(const QMessageBox& box, const QString& role) {
    const QString name = box.objectName();
    PageMotto motto{
        role,       name, PageIds::Caption(name), PageIds::MottoText(name), box.windowTitle(),
        box.text(), {}};
    for (const QAbstractButton* button : box.buttons()) {
        const QString text = button->text().remove(QLatin1Char('&'));
        motto.buttons.push_back({PageIds::MottoButton(name, text), text});
    }
    return motto;
}
