/*
 * Checks a card of fifteen cells that open day by day, and the slot rules that value symbols,
 * whole screens and bets. A state is written as text: gridOf turns it into symbols for the rules,
 * while deal writes it as a save and has the shared helper load it, so claims are judged on loaded
 * state. Card tests compare one string of status digits, and build further helpers to see what the
 * save keeps across a restart. The SlotRules tests call static functions only and use neither
 * clock nor save.
 */
#include "activity/ActivityTest.h"
#include "activity/line/Activity_QX_LineHelper.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

using Logic = Activity_QX_Logic;

namespace {

// Fifteen digits, row by row; blanks part the rows, and a letter is an unlit cell (a is symbol 1).
std::string cellsOf(std::string text) {
    std::erase(text, ' ');
    return text;
}

uint8_t symbolOf(char cell) { return std::isdigit(cell) ? cell - '0' : cell - 'a' + 1; }

// Cells fill row by row: the eighth character is cell 7, which lands in row 1, column 2. The text
// must not hold more than fifteen cells, as nothing here stops at the last row; a shorter one
// leaves the rest at 0.
SymbolGrid gridOf(const std::string& text) {
    SymbolGrid grid{};
    int cell = 0;
    for (char symbol : cellsOf(text)) {
        grid[cell / 5][cell % 5] = symbolOf(symbol);
        ++cell;
    }
    return grid;
}

}  // namespace

class LineCard : public ActivityTest {
protected:
    static Activity_QX_LineHelper& card() { return *Activity_QX_LineHelper::share(); }

    // A digit becomes a lit cell and a letter a missed one that still has its symbol, so a rule
    // that looks at symbols but ignores the status would show up. The cell number moves on only in
    // the second key, after the status key has used it.
    static void deal(const std::string& text) {
        Json::Value save;
        int cell = 0;
        for (char symbol : cellsOf(text)) {
            save[formatText("m_Activity_QX_LineStatus%d", cell)] = std::isdigit(symbol) ? kCellLit : kCellMissed;
            save[formatText("m_Activity_QX_LineReasult%d", cell++)] = symbolOf(symbol);
        }
        engine::Files::writeSave(card().fileName(), engine::compactJson(save));
        card().load();
    }

    // Each status is one digit, so a position in the string is the number of its cell.
    static std::string statusesOf(const Activity_QX_LineHelper& model) {
        std::string statuses;
        for (int cell = 0; cell < model.kCells; ++cell) statuses += std::to_string(model.GetActivity_QX_LineStatus(cell));
        return statuses;
    }
};

// Day n of the period opens cells 2n-2 and 2n-1. On March 3 these are 4 and 5; cell 1 was lit on
// the first day and stays 2, and the cells 0, 2 and 3 that nobody lit turn to 0.
TEST_F(LineCard, TwoCellsOpenEachDayAndThoseNotLitAreMissed) {
    EXPECT_EQ(statusesOf(card()), "113333333333333");
    card().SetTheCard(1, true);
    const int symbol = card().GetActivity_QX_LineReasult(1);
    EXPECT_NE(symbol, kBlankSymbol);

    loseServerTime();
    Activity_QX_LineHelper restarted;
    // This Init runs without the server time and must leave the stored card alone, or cell 1 would
    // no longer be lit in the check for March 3.
    restarted.Init();
    goToMarch(3);
    restarted.Init();
    EXPECT_EQ(statusesOf(restarted), "020011333333333");
    // Cell 1 is lit already, so a second call must not draw a new symbol for it.
    restarted.SetTheCard(1, false);
    EXPECT_EQ(restarted.GetActivity_QX_LineReasult(1), symbol);

    // The symbol lit on March 1 is gone here, so the old card has been replaced. Only the
    // fifteenth cell is open, because the eighth day has no second cell left.
    goToMarch(28);
    restarted.Init();
    EXPECT_EQ(statusesOf(restarted), "000000000000001");
    EXPECT_EQ(restarted.GetActivity_QX_LineReasult(1), kBlankSymbol);
}

// 2028 has 366 days and December 29 is day 364 of it, so January 1 is three days later and opens
// cells 6 and 7. Counting the year as 365 days would give two days and open cells 4 and 5.
TEST_F(LineCard, APeriodAcrossTheEndOfALeapYearOpensTheCellsOfEveryDay) {
    useCalendar("[0]\nActiveDate_NEW9_0=2028.12.29-2029.1.5\n");
    Activity_QX_LineHelper newYear;
    goTo("2029-01-01 10:00:00");
    newYear.Init();
    EXPECT_EQ(statusesOf(newYear), "000000113333333");
    goTo("2029-01-05 23:00:00");
    newYear.Init();
    EXPECT_EQ(statusesOf(newYear), "000000000000001");
}

TEST_F(LineCard, TheBestClaimIsAWholeCardOrElseTheLongestRun) {
    const struct {
        const char* cells;
        int kind;
        int line;
        int item;
        Grid first;
    } cases[] = {
        {"99999 99999 99999", kCardOfWilds},
        {"78787 87878 77888", kCardOfHighSymbols},
        {"45645 64564 56456", kCardOfMiddleSymbols},
        {"12312 31231 23123", kCardOfLowSymbols},
        {"11112 31234 23123", kRunOfFour, 1, 1, {0, 0}},
        {"aaaaa 99999 aaaaa", kRunOfFive, 0, 9, {1, 0}},
        {"aaaaa 99441 aaaaa", kRunOfFour, 0, 4, {1, 0}},
        {"aaaaa 12555 aaaaa", kRunOfThree, 0, 5, {1, 2}},
        {"aaaaa 77922 aaaaa", kRunOfThree, 0, 7, {1, 0}},  // The end with the better odds,
        {"aaaaa 88988 aaaaa", kRunOfFive, 0, 8, {1, 0}},
        {"aaaaa 22977 aaaaa", kRunOfThree, 0, 7, {1, 2}},  // whichever it is.
        {"222aa aaaaa 333aa", kRunOfThree, 1, 2, {0, 0}},  // The lower line of two.
        {"5aaaa a5aaa aa5aa", kRunOfThree, 3, 5, {0, 0}},
        {"aaaaa d444a aaaaa", kNoLinePrize},
        {"aaaaa 33033 aaaaa", kNoLinePrize},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.cells);
        deal(expected.cells);
        const LineClaim claim = card().bestClaim();
        EXPECT_EQ(claim.kind, expected.kind);
        EXPECT_EQ(claim.run.line, expected.line);
        EXPECT_EQ(claim.run.item, expected.item);
        EXPECT_EQ(claim.run.cells[0], expected.first);
    }
}

// The four 3s beat the three 2s, so the first claim takes cells 10 to 13 and turns them to 4. The
// 2s stay lit and become the next best claim.
TEST_F(LineCard, AClaimPaysOnceAndRetiresOnlyItsCells) {
    deal("222aa aaaaa 3333a");
    const LineClaim claim = card().bestClaim();
    // Row 3 is below the last row. The refusal must also leave the two valid cells beside it lit,
    // which the status string further down confirms.
    const Grid offTheCard[] = {{0, 0}, {0, 1}, {3, 0}};
    EXPECT_EQ(card().GetLinePirze(kRunOfThree, offTheCard), 0);
    // The cells are right but the kind does not match the card, so the caller's word for the kind
    // is not enough to be paid.
    for (int kind : {kCardOfWilds, kNoLinePrize}) EXPECT_EQ(card().GetLinePirze(kind, claim.run.cells), 0);

    EXPECT_EQ(card().GetLinePirze(claim.kind, claim.run.cells), 20000);
    EXPECT_EQ(card().GetLinePirze(claim.kind, claim.run.cells), 0);
    EXPECT_EQ(statusesOf(Activity_QX_LineHelper()), "222000000044440");
    EXPECT_EQ(card().bestClaim().kind, kRunOfThree);
}

// 13922 counts from the right as 9, 2, 2 and therefore starts at position 2. In 12221 the three
// equal symbols touch neither end, so there is no run.
TEST(SlotRules, ARunCountsOnlyAtAnEndOfItsLine) {
    const struct {
        const char* middleRow;
        int count;
        int first;
        int item;
        int bonus;
    } cases[] = {{"19122", 3, 0, 1, 0}, {"13922", 3, 2, 2, 0}, {"12999", 4, 1, 2, 1},
                 {"99999", 5, 0, 9, 3}, {"12221", 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.middleRow);
        uint8_t count = 0, item = 0, bonus = 0;
        LineSymbols positions{};
        const SymbolGrid grid = gridOf(std::string("00000") + expected.middleRow + "00000");
        ASSERT_EQ(Logic::CheckOneLine(0, count, positions, item, bonus, grid), expected.count > 0);
        if (expected.count == 0) continue;
        EXPECT_THAT((std::array<int, 4>{count, positions[0], item, bonus}),
                    testing::ElementsAre(expected.count, expected.first, expected.item, expected.bonus));
    }
}

// A 9 fits in with other symbols, but a screen of nothing but 9s has no odds here although its
// item is reported. One symbol from another class is enough to lose the prize, as the single 3
// among the 1s shows. Item 255 means that nothing matched.
TEST(SlotRules, AWholeScreenPaysForOneSymbolOrOneClass) {
    const std::tuple<const char*, int, int> cases[] = {
        {"97777 77977 77777", 2000, 7}, {"01292 11111 22222", 15, 10}, {"34595 33333 44444", 50, 11},
        {"67867 66666 77777", 0, 255},  {"11111 11111 11113", 0, 255}, {"99999 99999 99999", 0, 9},
    };
    for (const auto& [cells, odds, expectedItem] : cases) {
        uint8_t item = 0;
        EXPECT_EQ(Logic::GetAllOdds(gridOf(cells), item), odds) << cells;
        EXPECT_EQ(item, expectedItem) << cells;
    }
    EXPECT_EQ(Logic::GetMaryOdd(3, 1, {5, 5, 5, 2}), 3 * 70 + 20);
    EXPECT_EQ(Logic::GetMaryOdd(4, 6, {8, 8, 8, 8}), 500);
}

// The largest score checks that the limits are capped and that the arithmetic does not overflow on
// the way.
TEST(SlotRules, BetsFollowTheScoreWithinTheirLimits) {
    const std::pair<int64_t, std::array<int, 2>> scopes[] = {
        {9, {1, 9}}, {1000, {10, 900}}, {INT64_MAX, {100000, 900000}}};
    for (const auto& [score, expected] : scopes) {
        std::array<int, 2> scope{};
        EXPECT_TRUE(Logic::GetBetScope(scope, score));
        EXPECT_EQ(scope, expected);
    }
    EXPECT_EQ(Logic::GetBetByIndex(1000, 9, 0), 2);
    EXPECT_EQ(Logic::GetBetByIndex(1000, 9, 1), 11);
    int bet = 0;
    uint8_t lines = 1;
    EXPECT_TRUE(Logic::GetAutoBet(1000, bet, lines));
    // Only the product is fixed, so the split between bet and lines may change without breaking
    // this test.
    EXPECT_EQ(bet * lines, 360);
    uint8_t index = 19;
    EXPECT_FALSE(Logic::GetBet(5, bet, 9, index));
}
