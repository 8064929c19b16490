#pragma once

// The properties by which those who read the windows from outside (the web page's
// generator) learn each widget's part, set where the widget is made.

// A statement box's number in the catalogue.
inline constexpr char StatementProperty[] = "statement";
// What a status-bar panel shows: "label" (the phase's) or "typed" (the text).
inline constexpr char PanelProperty[] = "panel";
// What a button does on the page: "result", "clear" or "ok".
inline constexpr char ActionProperty[] = "action";
