/*
 * Drives MarqueeTick by hand, without a timer, and checks what the two panels show after a given
 * number of ticks. The credits are typed for 53 ticks, the 54th switches to the contact line, and
 * the 107th brings the credits label back with nothing typed. Phase and position live in the
 * assessment namespace and outlast a test, so the fixture resets them before each one. The
 * parameterized cases reuse that fixture for texts of other lengths.
 */
#include "CreditMarquee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// 48 characters, two of them of two bytes in UTF-8.
const std::string Credits = "Equipe Ação & Equipe Beta & Equipe Gama & Delta!";
// Also 48 characters, so typing that begins on tick 54 is complete on tick 101.
const std::string Contact = "alfa@example.org & beta@example.org & g@x.org.br";

class MarqueeTickTest : public ::testing::Test {
protected:
    // A new fixture object is built for each test, so the panels start afresh, unlike the phase
    // and position that SetUp resets.
    assessment::StatusPanels panels;

    void SetUp() override {
        assessment::MarqueePhase = assessment::TMarqueePhase::Credits;
        assessment::MarqueePos = 1;
    }
    // Runs ticks until `tick` (1-based, counted from the start) has run.
    void RunTo(int tick) {
        // The count carries on between calls: RunTo(10) after RunTo(1) runs nine more ticks, and a
        // target already reached runs none.
        for (; ticks < tick; ++ticks)
            assessment::MarqueeTick(panels, Credits, Contact);
    }
    int ticks = 0;
};

} // namespace

TEST_F(MarqueeTickTest, TypesTheCreditsOneCharacterATickUntilTheContactPhase) {
    RunTo(1);
    EXPECT_EQ(panels.label, "Produzido por:");
    EXPECT_EQ(panels.typed, "E");
    RunTo(10);
    EXPECT_EQ(panels.typed, "Equipe Açã"); // characters, not bytes
    // The text is complete at tick 48 and must then stand unchanged until the phase ends.
    for (int tick = 48; tick <= 53; ++tick) {
        RunTo(tick);
        EXPECT_EQ(panels.typed, Credits) << "tick " << tick;
    }
    RunTo(54); // wipes the credits and already types the contact line's first character
    EXPECT_EQ(panels.label, "E-mail");
    EXPECT_EQ(panels.typed, "a");
    EXPECT_EQ(assessment::MarqueePhase, assessment::TMarqueePhase::Contact);
}

// The contact line shows from tick 54 to 106, which is 53 ticks like the credits; tick 107 only
// wipes. Typing starts again one tick later, unlike the change to the contact phase, which types
// at once.
TEST_F(MarqueeTickTest, ACycleTakes107TicksAndStartsAgainEmpty) {
    RunTo(101);
    EXPECT_EQ(panels.typed, Contact);
    RunTo(107);
    EXPECT_EQ(panels.label, "Produzido por:");
    EXPECT_EQ(panels.typed, "");
    EXPECT_EQ(assessment::MarqueePos, 1);
    RunTo(108);
    EXPECT_EQ(panels.typed, "E");
}

TEST_F(MarqueeTickTest, ShowsAtMostFiftyThreeCharactersOfALongerText) {
    const std::string longer(60, 'c');
    for (int tick = 1; tick <= 53; ++tick)
        assessment::MarqueeTick(panels, longer, Contact);
    EXPECT_EQ(panels.typed, std::string(53, 'c'));
    assessment::MarqueeTick(panels, longer, Contact);
    EXPECT_EQ(panels.label, "E-mail");
}

namespace {

// Texts shorter than a phase, exactly its visible length, longer, and with characters of
// two bytes: what the panels show after a number of ticks.
struct LengthCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char* name;
    std::string credits;
    int tick;
    std::string label;
    std::string typed;
};

class MarqueeLengthTest : public MarqueeTickTest,
                          public ::testing::WithParamInterface<LengthCase> {};

TEST_P(MarqueeLengthTest, ShowsWhatFitsAndEndsThePhaseOnTime) {
    const LengthCase& c = GetParam();
    // Calls MarqueeTick directly because RunTo would type the fixture's own Credits instead of the
    // case's text.
    for (int tick = 1; tick <= c.tick; ++tick)
        assessment::MarqueeTick(panels, c.credits, Contact);
    EXPECT_EQ(panels.label, c.label);
    EXPECT_EQ(panels.typed, c.typed);
}

const std::string Short = "Ana & Bia";
const std::string Exact(assessment::PhaseLength - 1, 'x');
// 26 + 3 + 31 = 60 characters, of which the first 53 end 24 letters into the run of b.
const std::string Long = std::string(26, 'a') + " & " + std::string(31, 'b');
const std::string Accented = "Conceição & João";

} // namespace

INSTANTIATE_TEST_SUITE_P(
    TextsOfOtherLengths, MarqueeLengthTest,
    ::testing::Values(
        LengthCase{"ShortComplete", Short, 9, "Produzido por:", Short},
        LengthCase{"ShortStillCompleteAt53", Short, 53, "Produzido por:", Short},
        LengthCase{"ShortPhaseEndsAt54", Short, 54, "E-mail", "a"},
        LengthCase{"ExactCompleteAt53", Exact, 53, "Produzido por:", Exact},
        LengthCase{"ExactWipedAt54", Exact, 54, "E-mail", "a"},
        LengthCase{"LongFirst53Shown", Long, 53, "Produzido por:", Long.substr(0, 53)},
        LengthCase{"LongWipedAt54", Long, 54, "E-mail", "a"},
        LengthCase{"AccentedOnePositionEach", Accented, 9, "Produzido por:", "Conceição"},
        LengthCase{"AccentedComplete", Accented, 16, "Produzido por:", Accented}),
    [](const ::testing::TestParamInfo<LengthCase>& each) { return each.param.name; });

TEST_F(MarqueeTickTest, AnHourOfTicksStaysWithinItsBounds) {
    const std::string longer(60, 'c');
    // Sizes are in bytes, which equal characters here as both texts are plain ASCII. The contact
    // line reaches only 48, so the maximum of 53 comes from the credits.
    std::size_t longest = 0;
    for (int tick = 1; tick <= 36000; ++tick) {
        assessment::MarqueeTick(panels, longer, Contact);
        longest = std::max(longest, panels.typed.size());
        // ASSERT stops at the first bad position instead of repeating the failure for thousands of
        // ticks.
        ASSERT_GE(assessment::MarqueePos, 1);
        ASSERT_LE(assessment::MarqueePos, assessment::PhaseLength);
    }
    EXPECT_EQ(longest, 53U);
    // 36000 = 336 cycles of 107 ticks and 48 ticks more.
    EXPECT_EQ(panels.label, "Produzido por:");
    EXPECT_EQ(panels.typed, std::string(48, 'c'));
}
