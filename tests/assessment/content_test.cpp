/*
 * Pins the catalogue of statements and the eight area texts to numbers, lengths and strings
 * written out here, so that a stray edit of either table fails a test. StatementNo and
 * StatementsOf read the catalogue by number and by area, and the tests compare the answers with
 * expected lists. Lengths are counted through CharacterCount, because accented Portuguese letters
 * take two bytes in UTF-8. The tables are only read here, so the order in which the tests run does
 * not matter.
 */
#include "AreaTexts.h"
#include "StatementCatalogue.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace assessment;

namespace {

// Statement n lies at index n - 1, so 1 gives the first entry. n must be at least 1: 0 would wrap
// round to the largest size_t.
const Statement& StatementNo(int n) {
    return StatementCatalogue.at(static_cast<std::size_t>(n - 1));
}

// The numbers come out in catalogue order, so comparing them with an ascending list checks the
// order as well as the membership.
std::vector<int> StatementsOf(InterestArea area) {
    std::vector<int> numbers;
    for (const Statement& s : StatementCatalogue)
        if (s.area == area)
            numbers.push_back(s.number);
    return numbers;
}

} // namespace

TEST(StatementCatalogue, HoldsStatementsOneToEightyInOrder) {
    for (int n = 1; n <= StatementCount; ++n)
        EXPECT_EQ(StatementNo(n).number, n);
}

TEST(StatementCatalogue, GivesEachAreaExactlyItsTenStatements) {
    // Eight lists of ten, with no number twice, together cover 1 to 80; moving a statement to
    // another area makes two of the comparisons fail.
    const std::vector<std::pair<InterestArea, std::vector<int>>> membership = {
        {InterestArea::Arts, {7, 8, 9, 22, 35, 39, 49, 59, 73, 79}},
        {InterestArea::ExactSciences, {12, 14, 16, 19, 21, 38, 40, 48, 58, 61}},
        {InterestArea::LifeAndHealth, {3, 18, 30, 53, 55, 64, 65, 67, 74, 78}},
        {InterestArea::Communications, {1, 4, 10, 33, 36, 42, 45, 57, 60, 75}},
        {InterestArea::PeopleAndCommunity, {5, 17, 24, 28, 34, 47, 50, 62, 63, 70}},
        {InterestArea::Business, {6, 13, 31, 43, 44, 46, 56, 66, 76, 80}},
        {InterestArea::SocietyAndEnvironment, {11, 25, 29, 37, 52, 54, 68, 69, 72, 77}},
        {InterestArea::Engineering, {2, 15, 20, 23, 26, 27, 32, 41, 51, 71}},
    };
    for (const auto& [area, numbers] : membership)
        EXPECT_EQ(StatementsOf(area), numbers) << "area " << AreaNumber(area);
}

TEST(StatementCatalogue, KeepsTheGivenCaptionsAsTheyStand) {
    const std::vector<std::pair<int, std::string_view>> quoted = {
        {7, "Biografia de grandes pintores"}, {12, "As grandes descobertas da Física"},
        {18, "Alimentação e saúde"},          {1, "Resumo das principais notícias do ano"},
        {5, "O que é doença mental?"},        {6, "Economia Brasileira"},
        {29, "O fim do comunismo"},           {2, "O mecanismo digital"},
    };
    for (const auto& [n, caption] : quoted)
        EXPECT_EQ(StatementNo(n).caption, caption) << "statement " << n;
}

TEST(StatementCatalogue, WritesEveryCaptionAsAShortDistinctPhrase) {
    std::set<std::string_view> seen;
    for (const Statement& s : StatementCatalogue) {
        // "Alimentação e saúde" counts as 19 characters although it takes 22 bytes, and as 3
        // words, since WordCount splits at spaces.
        const std::size_t length = CharacterCount(s.caption);
        const std::size_t words = WordCount(s.caption);
        EXPECT_TRUE(length >= 15 && length <= 56) << s.number << ": " << length << " characters";
        EXPECT_TRUE(words >= 2 && words <= 9) << s.number << ": " << words << " words";
        EXPECT_EQ(s.caption.find_first_of("\n\t"), std::string_view::npos) << s.number;
        EXPECT_NE(s.caption.front(), ' ') << s.number;
        EXPECT_NE(s.caption.back(), ' ') << s.number;
        // insert gives false in `second` when the set already holds an equal caption, so the later
        // of two equal statements is the one reported.
        EXPECT_TRUE(seen.insert(s.caption).second) << s.number << " repeats a caption";
    }
}

// The window widens exactly these check boxes, so no other caption may need the room.
TEST(StatementCatalogue, HasOnlyFiveCaptionsLongerThanFortyThreeCharactersInAFixedOrder) {
    // Pointers to the catalogue's own entries, which outlive this vector; the loop must go by
    // reference, or they would point at a copy that is gone.
    std::vector<const Statement*> longer;
    for (const Statement& s : StatementCatalogue)
        if (CharacterCount(s.caption) > 43)
            longer.push_back(&s);
    // Longest first, while captions of equal length would keep their catalogue order.
    std::ranges::stable_sort(longer, [](const Statement* a, const Statement* b) {
        return CharacterCount(a->caption) > CharacterCount(b->caption);
    });
    std::vector<int> numbers;
    for (const Statement* s : longer)
        numbers.push_back(s->number);
    EXPECT_EQ(numbers, (std::vector<int>{27, 71, 78, 75, 66}));
    // Each caption must be strictly shorter than the one before, so no tie can hide behind the
    // stable sort. Starting from 56 characters, the fifth can have 52 at most, and the filter
    // above gives it at least 44.
    for (std::size_t i = 1; i < longer.size(); ++i)
        EXPECT_GT(CharacterCount(longer[i - 1]->caption), CharacterCount(longer[i]->caption));
    EXPECT_EQ(CharacterCount(StatementNo(27).caption), 56U);
}

TEST(AreaTexts, ReadTheFirstAreaExactly) {
    EXPECT_EQ(AreaTexts[0],
              "Você mostra muita inclinação para as profissões ligadas às artes, como "
              "cinema, música, dança e artes plásticas.");
}

// `name` stands in `text` as whole words, not as the start of a longer one.
bool ContainsWhole(std::string_view text, std::string_view name) {
    // A match that runs on into a longer word is passed over and the search resumes one byte
    // further, so a later whole occurrence still counts.
    for (auto at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        // A name at the very end of the text is treated as if a space followed. The cast keeps the
        // value in the range that isalnum accepts, since a plain char may be negative.
        const auto next = end < text.size() ? static_cast<unsigned char>(text[end]) : ' ';
        // A byte from 0x80 up belongs to an accented letter, so the word goes on: "Cinema" is
        // refused before "t" and before "á", but accepted before a comma.
        if (!std::isalnum(next) && next < 0x80)
            return true;
    }
    return false;
}

TEST(AreaTexts, HaveTheirLengthsInCharactersAndNameTheirFields) {
    struct Row {
        InterestArea area;
        std::size_t length;
        std::vector<std::string_view> names;
    };
    const std::vector<Row> rows = {
        {InterestArea::Arts, 111, {"como cinema, música, dança e artes plásticas"}},
        {InterestArea::ExactSciences, 120, {"como matemática, física e química"}},
        {InterestArea::LifeAndHealth, 131, {"Medicina", "Ciências Biológicas", "Enfermagem"}},
        {InterestArea::Communications,
         133,
         {"Jornalismo", "Publicidade", "Rádio e TV", "Cinema", "Produção Cultural"}},
        {InterestArea::PeopleAndCommunity,
         140,
         {"Psicologia", "Serviço Social", "Terapia Ocupacional"}},
        {InterestArea::Business,
         134,
         {"Administração", "Ciências Contábeis", "Relações Internacionais"}},
        {InterestArea::SocietyAndEnvironment, 127, {"Ecologia", "História", "Ciências Sociais"}},
        {InterestArea::Engineering, 128, {"Engenharia"}},
    };
    for (const Row& row : rows) {
        const std::string_view text = AreaTexts[AreaIndex(row.area)];
        SCOPED_TRACE("area " + std::to_string(AreaNumber(row.area)));
        EXPECT_EQ(CharacterCount(text), row.length);
        // Fails if a text lost its accents, for then bytes and characters would be equal in
        // number. The Arts text has 111 characters and 8 accented letters, hence 119 bytes.
        EXPECT_GT(text.size(), row.length) << "accented letters take more than one byte";
        EXPECT_EQ(text.back(), '.');
        EXPECT_EQ(text.find('\n'), std::string_view::npos);
        for (const std::string_view name : row.names)
            EXPECT_TRUE(ContainsWhole(text, name)) << name;
    }
}
