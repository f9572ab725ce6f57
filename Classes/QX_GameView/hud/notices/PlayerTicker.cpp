/*
 * Runs a loop of two steps: RandNotice hides the ticker, draws a kind of line and waits, then
 * Notice_RB composes the line and scrolls it through the window. The end of the scroll calls
 * RandNotice again. The loop may open with a line about the player's own entrance. The names come
 * from a file that is read once, when the ticker is made.
 */
#include "QX_GameView/hud/notices/PlayerTicker.h"

#include "QX_GameView/hud/HudRules.h"
#include "engine/Engine.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/text/GbkToUtf8.h"
#include "model/common/Draw.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

using Kind = PlayerTicker::Kind;

constexpr int kLastNameKey = 600;
constexpr int kFontSize = 20;
constexpr float kScrollSeconds = 12;
constexpr Color kHighlight{255, 170, 60};

struct Odds {
    Kind kind;
    int below;
};
// Each bound is the end of a range that starts at the bound before it, so a roll of 40 to 59 gives
// SuperProp, a chance of 20 in 100. The bounds must rise, because the first one above the roll
// wins, and the last must be the size of the full draw.
constexpr std::array<Odds, 6> kOdds{{{Kind::BossCaught, 40},
                                     {Kind::SuperProp, 60},
                                     {Kind::Newcomer, 70},
                                     {Kind::VipRaised, 80},
                                     {Kind::PrizeExchanged, 90},
                                     {Kind::TicketsCaught, 100}}};
// Cuts the draw off before the last two rows, PrizeExchanged and TicketsCaught. The other chances
// grow to match: BossCaught gets 40 in 80. Rows that depend on the R-score must therefore stay at
// the end of the table, and this must equal the bound before them.
constexpr int kOddsWithoutRScore = 80;

// Plain and highlighted pieces in turn.
std::vector<LabelInfo> line(std::initializer_list<std::string> pieces) {
    std::vector<LabelInfo> coloured;
    // The size before the push is the index of the piece, so the odd ones, such as a name in
    // second place, are highlighted. A line has to start with a plain piece.
    for (const std::string& piece : pieces) coloured.push_back({coloured.size() % 2 ? kHighlight : kWhite, piece});
    return coloured;
}

std::vector<LabelInfo> bossLine(const std::string& name, bool atOnce) {
    // The multiple runs from 200 to 1000 in steps of 100, and the coins are 1000 to 10000 times
    // that. A multiple of 300 with a second draw of 3 gives 300 * 4 * 1000 = 1200000.
    const int worth = drawBelow(9) * 100 + 200;
    const int coins = worth * (drawBelow(10) + 1) * 1000;
    return line({"恭喜 ", name, atOnce ? " 玩家瞬间秒杀 " : " 玩家会心一击 ", std::to_string(worth), " 倍的boss，获得了 ",
                 std::to_string(coins), " 金币!"});
}

const char* exchangedPrize(int roll) {
    if (roll < 51) return "50元话费!";
    return roll < 76 ? "100元话费!" : "定制高级公仔灯笼鱼";
}

}  // namespace

std::vector<std::string> PlayerTicker::ReadPlayerTips() {
    const ReadIni_QX_Helper file("QX_PlayerTips.conf");
    std::vector<std::string> names;
    for (int key = 0; key <= kLastNameKey; ++key) {
        const std::string name = file.GetValueStr(std::to_string(key), "TIPS");
        if (name.empty()) break;
        names.push_back(GbkToUtf8::ConvertGBKToUtf8(name));
    }
    return names;
}

Kind PlayerTicker::drawKind(bool withRScore) {
    const int roll = drawBelow(withRScore ? kOdds.back().below : kOddsWithoutRScore);
    return std::ranges::find_if(kOdds, [roll](const Odds& odds) { return roll < odds.below; })->kind;
}

std::vector<LabelInfo> PlayerTicker::composeLine(Kind kind, const std::vector<std::string>& names) {
    // Comes before the check for names, since it uses the player's own nickname and works with an
    // empty list.
    if (kind == Kind::SelfEntered) return line({"VIP玩家 ", UserInfo_QX_Helper::share()->GetNickName(), " 进入游戏"});
    if (names.empty()) return {};
    const std::string& name = names[drawBelow(names.size())];
    // One roll picks the variant within a kind: halves for the boss and the tickets, 51, 25 and 24
    // in 100 for the prizes, and 1 in 100 for the golden torpedo.
    const int roll = drawBelow(100);
    switch (kind) {
        case Kind::BossCaught: return bossLine(name, roll >= 50);
        case Kind::PrizeExchanged: return line({"恭喜 ", name, " 玩家成功兑换 ", exchangedPrize(roll)});
        case Kind::TicketsCaught:
            return line({"恭喜 ", name, roll >= 50 ? " 玩家捕获100话券，皮皮虾我们去兑话费！" : " 玩家捕获50话券，666666"});
        case Kind::SuperProp:
            return line({"恭喜 ", name, roll == 4 ? " 玩家使用黄金鱼雷超级道具，获得 " : " 玩家使用高级潜艇超级道具，获得 ",
                         std::to_string(drawFrom(500000, 1000001)), " 金币"});
        case Kind::Newcomer: return line({"欢迎 ", name, " 新手玩家首次进入游戏！"});
        case Kind::VipRaised: return line({"恭喜 ", name, " 玩家刚刚升级为VIP ", std::to_string(drawFrom(1, 8))});
        default: return line({"VIP玩家 ", name, " 进入游戏"});
    }
}

void PlayerTicker::onEnter() {
    Node::onEnter();
    if (!VipLevel_QX_Helper::share()->CheckAllNotice()) return RandNotice();
    after(2, [this] { Notice_RB(Kind::SelfEntered); });
}

void PlayerTicker::RandNotice() {
    m_notice->setVisible(false);
    const Kind kind = drawKind(hud::showsRScore());
    after(static_cast<float>(drawFrom(20, 31)), [this, kind] { Notice_RB(kind); });
}

void PlayerTicker::Notice_RB(Kind kind) {
    std::vector<LabelInfo> pieces = composeLine(kind, m_names);
    // Without names there is nothing to scroll, so the ticker stays hidden and waits for another
    // draw.
    if (pieces.empty()) return RandNotice();
    auto* row = LabelColor::create();
    row->setFontSize(kFontSize);
    row->setLabelInfo(std::move(pieces));
    Node* window = m_notice->get("Window");
    const float y = (window->size().height - row->size().height) / 2;
    // The row starts just outside the right edge and ends just outside the left one. The time is
    // fixed, so longer lines run faster: a row of 600 in a window of 400 covers 1000 in the 12
    // seconds.
    window->addAt(row, {window->size().width, y})
        ->runAction(act::sequence({act::moveTo(kScrollSeconds, {-row->size().width, y}),
                                   act::call([this] { RandNotice(); }), act::removeSelf()}));
    m_notice->setVisible(true);
}
