#include "CreditMarquee.h"

#include "MarqueeTexts.h"

namespace assessment {

TMarqueePhase MarqueePhase = TMarqueePhase::Credits;
std::int32_t MarqueePos = 1;

std::string_view CreditText = CreditTextValue;
std::string_view ContactText = ContactTextValue;

namespace {

// Bytes of the UTF-8 sequence that `lead` starts.
std::size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// The character at 1-based `position`, counted in characters; empty beyond the end.
std::string_view CharacterAt(std::string_view text, std::int32_t position) {
    std::size_t start = 0;
    for (std::int32_t skip = position - 1; skip > 0 && start < text.size(); --skip)
        start += SequenceLength(text[start]);
    if (position < 1 || start >= text.size())
        return {};
    return text.substr(start, SequenceLength(text[start]));
}

// Appends the character at MarqueePos (if the text has one); true once the last position
// of the phase has been handled.
bool TypeNextCharacter(StatusPanels& panels, std::string_view text) {
    panels.typed += CharacterAt(text, MarqueePos);
    ++MarqueePos;
    return MarqueePos == PhaseLength + 1;
}

void StartPhase(StatusPanels& panels, TMarqueePhase phase, std::string_view label) {
    MarqueePhase = phase;
    panels.label = label;
    panels.typed.clear();
    MarqueePos = 1;
}

} // namespace

void MarqueeTick(StatusPanels& panels, std::string_view credits, std::string_view contact) {
    if (MarqueePhase == TMarqueePhase::Credits && TypeNextCharacter(panels, credits))
        StartPhase(panels, TMarqueePhase::Contact, ContactLabelText);
    if (MarqueePhase == TMarqueePhase::Contact && TypeNextCharacter(panels, contact))
        StartPhase(panels, TMarqueePhase::Credits, CreditLabelText);
}

std::string CreditLine(std::string_view credits, std::string_view contact) {
    std::string line{CreditLabelText};
    for (const std::string_view part : {credits, ContactLabelText, contact})
        line.append(" ").append(part);
    return line;
}

} // namespace assessment
