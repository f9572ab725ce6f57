/*
 * Turns a prize's type and count into what the player sees, from one table of pictures and
 * captions indexed by type. Name and caption come from the same string, so they can't drift apart.
 * A type outside the table falls back to a gift picture, an empty name and the bare count. The
 * coin functions at the end pick the label kind for the player's seat and send the coins flying to
 * it.
 */
#include "lobby/prize/PrizeDisplay.h"

#include <algorithm>

#include "QX_GameView/base/GameScoreProxy.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"

using namespace engine;

namespace {

// The caption is the ID of a text pattern, name first and then, for most prizes, "x%" and the
// count. Rows of kLooks must follow the order of PrizeType: leaving one out still compiles, but
// shifts every later prize to its neighbour's look and leaves the last row empty.
struct Look {
    std::string_view picture;
    int caption;
};

// By PrizeType.
constexpr std::array<Look, kPrizeTypeCount> kLooks{{
    {"Btn_Public_Skill_4.png", StringId::kPrizeFreeze},
    {"Btn_Public_Skill_1.png", StringId::kPrizeLockOn},
    {"Img_UserInfo_SkillStop.png", StringId::kPrizeSilence},
    {"Btn_Public_Skill_3.png", StringId::kPrizeRage},
    {"Img_UserInfo_Box0.png", StringId::kPrizeTorpedo0},
    {"Img_UserInfo_Box1.png", StringId::kPrizeTorpedo1},
    {"Img_UserInfo_Box2.png", StringId::kPrizeTorpedo2},
    {"Img_UserInfo_Box3.png", StringId::kPrizeTorpedo3},
    {"Img_UserInfo_Dirll_0.png", StringId::kPrizeDrill0},
    {"Img_UserInfo_Dirll_1.png", StringId::kPrizeDrill1},
    {"Img_UserInfo_Dirll_2.png", StringId::kPrizeDrill2},
    {"Img_UserInfo_Dirll_3.png", StringId::kPrizeDrill3},
    {"Img_UserInfo_Submarine_0.png", StringId::kPrizeSubmarine0},
    {"Img_UserInfo_Submarine_1.png", StringId::kPrizeSubmarine1},
    {"Img_UserInfo_Submarine_2.png", StringId::kPrizeSubmarine2},
    {"Img_UserInfo_Lottery.png", StringId::kPrizeLottery},
    {"Img_UserInfo_SeaLottery.png", StringId::kPrizeSeaLottery},
    {"Img_UserInfo_SkillBag.png", StringId::kPrizeSkillBag},
    {"Img_UserInfo_Huo_Skill.png", StringId::kPrizeNewSkill},
    {"Img_UserInfo_Gold_Finger_0.png", StringId::kPrizeGoldFingerBonus},
    {"Img_UserInfo_Gold_Finger.png", StringId::kPrizeGoldFinger},
    {"Img_UserInfo_Tel_50.png", StringId::kPrizePhoneCredit},
    {"Img_UserInfo_Score0.png", StringId::kPrizeCoins},
    {"Img_UserInfo_Score1.png", StringId::kPrizeCoins},
    {"Img_UserInfo_Score2.png", StringId::kPrizeCoins},
    {"Img_UserInfo_Score3.png", StringId::kPrizeCoins},
    {"Img_UserInfo_RB.png", StringId::kPrizeRScore},
}};

constexpr int64_t kTenThousand = 10000;

// Must be asked before kLooks is indexed. The type is a signed int, so negative values are turned
// away too.
bool isKnown(int type) {
    return type >= 0 && type < kPrizeTypeCount;
}

}  // namespace

std::string_view prizePicture(int type) {
    return isKnown(type) ? kLooks[type].picture : "icon_gift.png";
}

std::vector<std::string> prizePictures() {
    // The fallback comes first because a prize of unknown type shows it, though no row of the
    // table names it.
    std::vector<std::string> pictures{"icon_gift.png"};
    for (const Look& look : kLooks) {
        if (std::ranges::find(pictures, look.picture) == pictures.end()) pictures.emplace_back(look.picture);
    }
    return pictures;
}

std::string prizeName(int type) {
    const std::string pattern = isKnown(type) ? FileString::getStringByID(kLooks[type].caption) : "";
    // Cuts the pattern before its count: "金币x%d" gives "金币". A caption without a count has no
    // "x%", so find returns npos and the whole text is kept.
    return pattern.substr(0, pattern.find("x%"));
}

// A known type formats its own pattern with the full count; an unknown one has no name to show and
// gives only the count, such as "x3".
std::string prizeCaption(SeaPrizeInfo prize) {
    return isKnown(prize.type) ? FileString::format(kLooks[prize.type].caption, prize.count)
                               : prizeCountText(prize.count);
}

std::string prizeCountText(int64_t count) {
    // Only whole multiples of ten thousand are shortened, so no digits are lost: 120000 becomes
    // "x12万", while 125000 stays "x125000". The lower bound keeps 0, which also divides evenly, as
    // "x0".
    const bool round = count >= kTenThousand && count % kTenThousand == 0;
    return round ? formatText("x%d万", count / kTenThousand) : formatText("x%d", count);
}

void showPrize(Node* slot, SeaPrizeInfo prize) {
    if (auto* icon = slot->find<Image>("Icon")) icon->setPicture(prizePicture(prize.type));
    if (auto* name = slot->find<Label>("Name")) name->setText(prizeName(prize.type));
    if (auto* count = slot->find<Label>("Count")) count->setText(prizeCountText(prize.count));
    if (auto* caption = slot->find<Label>("Caption")) caption->setText(prizeCaption(prize));
}

// The player's coins have a kind of their own at kOwnSeat. For another seat the kind is the seat
// number plus one, so seat 2 gives the value 3; the order of emType and the seat numbers depend on
// each other here.
emType ownCoinsKind() {
    const uint16_t seat = g_GlobalUnits.m_ownSeat;
    return seat == kOwnSeat ? emType::Coins : static_cast<emType>(seat + 1);
}

// The kind is worked out at each call, so callers need not know which seat the player holds.
void flyOwnCoins(int64_t coins) {
    GameScoreProxy::share()->QX_flyScore(ownCoinsKind(), coins, true);
}
