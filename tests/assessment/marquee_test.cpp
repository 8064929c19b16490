#include "CreditMarquee.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 48 characters, two of them of two bytes in UTF-8.
const std::string Credits = "Equipe Ação & Equipe Beta & Equipe Gama & Delta!";
const std::string Contact = "alfa@example.org & beta@example.org & g@x.org.br";

class MarqueeTickTest : public ::testing::Test {
protected:
    assessment::StatusPanels panels;

    void SetUp() override {
        assessment::MarqueePhase = assessment::TMarqueePhase::Credits;
        assessment::MarqueePos = 1;
    }
    // Runs ticks until `tick` (1-based, counted from the start) has run.
    void RunTo(int tick) {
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
    for (int tick = 48; tick <= 53; ++tick) {
        RunTo(tick);
        EXPECT_EQ(panels.typed, Credits) << "tick " << tick;
    }
    RunTo(54); // wipes the credits and already types the contact line's first character
    EXPECT_EQ(panels.label, "E-mail");
    EXPECT_EQ(panels.typed, "a");
    EXPECT_EQ(assessment::MarqueePhase, assessment::TMarqueePhase::Contact);
}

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
