#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The status bar's typing, free of any toolkit: the desktop window and the web page run
// the same steps.

namespace assessment {

// Which line is being typed, and the position of the next character to reveal (1-based,
// in characters).
enum class TMarqueePhase { Credits, Contact };
extern TMarqueePhase MarqueePhase;
extern std::int32_t MarqueePos;
// Every phase reveals positions 1 to 54, whatever the length of its text.
inline constexpr std::int32_t PhaseLength = 54;

// What the status bar shows before each line.
inline constexpr std::string_view CreditLabelText = "Produzido por:";
inline constexpr std::string_view ContactLabelText = "E-mail";

// Producers' names and their e-mail addresses, UTF-8: the build's settings, read by the
// status bar at each tick.
extern std::string_view CreditText;
extern std::string_view ContactText;

// The two panels: the phase's label, and the text typed so far, which each tick reads
// back and appends to.
struct StatusPanels {
    std::string label{CreditLabelText};
    std::string typed;
};

// One tick of the status bar's timer: the credit step, then, in the same tick, the
// contact step if the phase is (now) Contact.
void MarqueeTick(StatusPanels& panels, std::string_view credits, std::string_view contact);

// The whole credit line, as screen readers get it instead of the typing: both labels
// with their texts, "Produzido por: <credits> E-mail <contact>".
[[nodiscard]] std::string CreditLine(std::string_view credits, std::string_view contact);

} // namespace assessment
