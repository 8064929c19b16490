/*
 * Turns the windows' layouts and their controls' declarations into two lists of rules, one that
 * holds everywhere and one for inside the media query. PageSheet owns both lists and lends them to
 * a WindowStyle for each window, which lends them on to a StyleOfControl for each control. As the
 * windows share the lists, equal declarations merge across windows too. The text is joined only
 * once the last window has written.
 */
#include "PageStyle.h"

#include "ControlStyle.h"
#include "WindowPlacement.h"

#include <algorithm>
#include <utility>

namespace {

// Keyed by the declarations, not the selector: "#a" and then "#b" added with "order:1" give
// "#a,#b{order:1}". A selector that joins an earlier rule takes that rule's place in the sheet,
// which matters where two rules set the same property.
class Rules {
public:
    void Add(const QString& selector, const QString& declarations) {
        if (declarations.isEmpty())
            return;
        auto found = std::find_if(List.begin(), List.end(),
                                  [&](const auto& rule) { return rule.second == declarations; });
        if (found == List.end())
            List.emplace_back(selector, declarations);
        else
            found->first += QLatin1Char(',') + selector;
    }

    [[nodiscard]] QString Text() const {
        QString text;
        for (const auto& [selector, declarations] : List)
            text += selector + QLatin1Char('{') + declarations + QStringLiteral("}\n");
        return text;
    }

private:
    std::vector<std::pair<QString, QString>> List;
};

// A length of the design in ems of its window's text, so that it grows with the text.
QString Em(int pixels, int fontPixels) {
    // 30 pixels in a window with 12-pixel text give "2.50em". The division is made in double, and
    // fontPixels must not be zero.
    return QStringLiteral("%1em").arg(QString::number(double(pixels) / fontPixels, 'f', 2));
}

// One control's style, in its window's rules.
class StyleOfControl : public ControlStyle {
public:
    StyleOfControl(const PageControl& control, const std::optional<LayoutCell>& cell,
                   int fontPixels, Rules& common, Rules& design)
        : Control(control), Cell(cell), FontPixels(fontPixels), CommonRules(common),
          DesignRules(design) {}

    void Common(const QString& selector, const QString& declarations) override {
        CommonRules.Add(selector, declarations);
    }
    void Design(const QString& selector, const QString& declarations) override {
        DesignRules.Add(selector, declarations);
    }
    // Does nothing without a cell, which is how Write passes a part that the grid's own flow
    // already puts right.
    void Place() override {
        if (!Cell)
            return;
        const QString selector = Control.Selector();
        DesignRules.Add(
            selector,
            Cell->span == 1
                ? QStringLiteral("grid-column:%1").arg(Cell->column)
                : QStringLiteral("grid-column:%1/span %2").arg(Cell->column).arg(Cell->span));
        // Apart from the column, so that controls sharing only a row or only a column still share
        // a rule.
        DesignRules.Add(selector, QStringLiteral("grid-row:%1").arg(Cell->row));
    }
    // The leading :: reaches the free function; the bare name would find this member.
    [[nodiscard]] QString Em(int pixels) const override { return ::Em(pixels, FontPixels); }

private:
    const PageControl& Control;
    // A copy, since Write passes a temporary that is gone before Style runs.
    std::optional<LayoutCell> Cell;
    int FontPixels;
    Rules& CommonRules;
    Rules& DesignRules;
};

// The style of one window, in the order of its flow.
class WindowStyle {
public:
    WindowStyle(const PageWindow& window, Rules& common, Rules& design)
        : Window(window), Layout(CheckedLayout(window)), Common(common), Design(design) {}

    void Write() {
        const QString window = QLatin1Char('#') + Window.id;
        for (std::size_t i = 0; i < Window.controls.size(); ++i) {
            StyleOfControl style(*Window.controls[i],
                                 Layout.places[i].placed ? Layout.places[i].cell
                                                         : std::optional<LayoutCell>(),
                                 Window.fontPixels, Common, Design);
            Window.controls[i]->Style(style);
        }
        // The single column's reading order, as few "order" values as reproduce it: the
        // markup's order holds within each value, so a part needs one only where the
        // reading goes back in the markup.
        const std::vector<std::size_t>& reading = Layout.reading;
        // Reading 0, 2, 1, 3 goes back once, at 1: parts 0 and 2 keep order 0, parts 1 and 3 get
        // "order:1".
        int order = 0;
        for (std::size_t place = 0; place < reading.size(); ++place) {
            if (place > 0 && reading[place] < reading[place - 1])
                ++order;
            // Zero is the initial value in CSS, so the first run needs no rule.
            if (order > 0)
                Common.Add(Window.controls[reading[place]]->Selector(),
                           QStringLiteral("order:%1").arg(order));
        }

        QStringList fonts;
        for (const QString& family : Window.fonts)
            fonts << QStringLiteral("\"%1\"").arg(family);
        // Last and unquoted: in quotes it would name a family instead of the generic fallback.
        fonts << QStringLiteral("sans-serif");
        Common.Add(window, QStringLiteral("font-family:") + fonts.join(QLatin1Char(',')));
        Design.Add(window, QStringLiteral("max-width:") + Em(Window.width, Window.fontPixels));
        if (Layout.columns > 0)
            Design.Add(window + QStringLiteral(">.client"),
                       QStringLiteral("display:grid;grid-template-columns:repeat(%1,minmax(0,1fr));"
                                      "grid-auto-flow:column")
                           .arg(Layout.columns));
    }

private:
    const PageWindow& Window;
    WindowLayout Layout;
    Rules& Common;
    Rules& Design;

    // The window's layout, in which every part has a cell where the grid has columns.
    static WindowLayout CheckedLayout(const PageWindow& window) {
        // Filled in the controls' order, so that an index into the layout's places or reading is
        // also an index into the controls.
        std::vector<LayoutBox> boxes;
        for (const auto& control : window.controls)
            boxes.push_back(control->box);
        WindowLayout layout = LayOutWindow(boxes);
        // Without columns the parts flow one under the other, and a missing cell is no error.
        if (layout.columns > 0)
            for (std::size_t i = 0; i < boxes.size(); ++i)
                if (!layout.places[i].cell)
                    throw PageError(QStringLiteral("%1 has no place in the grid of %2")
                                        .arg(window.controls[i]->id, window.id));
        return layout;
    }
};

} // namespace

QString PageSheet(const std::vector<PageWindow>& windows, const QString& common,
                  const QString& design, const QString& designQuery) {
    Rules commonRules;
    Rules designRules;
    for (const PageWindow& window : windows)
        WindowStyle(window, commonRules, designRules).Write();
    // The windows' frame, as thick as the platform's standard one.
    designRules.Add(QStringLiteral(".window"),
                    QStringLiteral("border-width:%1px").arg(StandardFrame.width() / 2));
    // The order decides between selectors of equal weight: generated rules override the
    // hand-written ones before them, and the design's block overrides both.
    return common + commonRules.Text() + QStringLiteral("@media %1{\n%2").arg(designQuery, design) +
           designRules.Text() + QStringLiteral("}\n");
}
