// Playing out a catch.
#include "QX_GameView/coins/GoldIcon_QX_Layer.h"
#include "QX_GameView/hud/UIGame_QX_Layer.h"
#include "QX_GameView/sprites/Bullet_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "QX_GameView/water/BG_QX_Layer.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"

using namespace engine;
using namespace FishSpace;

namespace {

// Plays out a catch that the server has already decided. playDeaths() goes through the listed
// fish, lets go of the lock, shows the score number and passes a Kill to deadEffect(), which marks
// the fish dead and brings on the shaking, the celebration, the sound and the flying coins. The
// higher the worth, the bigger the show. Nothing here changes a balance; stackCoins() only draws
// the own column beside it.
constexpr int kWorthThatShakes = 30;
constexpr int kWorthThatIsCelebrated = 51;
constexpr int kWorthThatRoars = 90;

// Worth alone is not enough: a dear fish with an id below the stage's fish does not count.
bool isStageFishWorth(const Fish_QX_Sprite& fish, int worth) {
    return fish.worth() >= worth && fish.mainId() >= Fish_QX_Sprite::kFirstStageFishId;
}

// Fish that die together, the two bombs and those that pay R score are celebrated at any worth.
bool isCelebrated(const Fish_QX_Sprite& fish) {
    const int kind = fish.specialKind();
    return isStageFishWorth(fish, kWorthThatIsCelebrated) || FishKind::diesTogether(kind) ||
           kind == FishKind::ScreenBomb || kind == FishKind::SameBomb || FishKind::paysRScore(kind);
}

}  // namespace

void Table_QX_Layer::playDeaths(const CMD_S_CatchFish& caught, uint16_t multiple, bool doubled) {
    for (const FishInfo id : listedFish(caught)) {
        Fish_QX_Sprite* fish = findFish(id);
        // The sprite may have gone before the reply came, and then the rest of the catch plays
        // without it.
        if (!fish) continue;
        // Let go before the fish dies, so the own bullets do not go on after a dead target.
        if (fish == lockedFish()) m_bullets->Lock_QX_FishDead();

        const int kind = fish->specialKind();
        const Kill kill{caught.seat, fish, multiple, doubled, GetTaskScore(kind, listedFish(caught)), caught.boxBomb};
        // For these two kinds no number is shown, but their death is still played.
        if (kind != FishKind::ScreenBomb && kind != FishKind::Immortal) {
            m_hud->addScoreNum(kill.chair, fish->position(), fish->worth(), doubled, kill.coinsFor(fish->worth()));
        }
        deadEffect(kill);
    }
}

void Table_QX_Layer::stackCoins(const CMD_S_CatchFish& caught, uint16_t multiple, float rise) {
    if (caught.coins <= 0 || !isOwn(caught.seat)) return;
    // The column grows by one for every two multiples won: 600 coins at multiple 10 make a height
    // of 30. The floor of 1 keeps a multiple of 0 from dividing by zero.
    const int height = caught.coins / std::max<int>(multiple, 1) / 2;
    m_hud->addGold_QX_Superposition(caught.seat, height, caught.coins, 0, rise);
}

// Adds up the worth of the listed fish that belong to this kind. A screen bomb counts them all, a
// same bomb those of its own fish type, other kinds those of the same kind. A same bomb worth 10
// with two fish of its type worth 5 and one stranger worth 8 gives 20.
int Table_QX_Layer::GetTaskScore(int kind, std::span<const FishInfo> listed) const {
    if (kind == FishKind::Ordinary) return 0;
    FishList caught;
    const Fish_QX_Sprite* sameBomb = nullptr;
    for (const FishInfo id : listed) {
        Fish_QX_Sprite* fish = findFish(id);
        if (!fish) continue;
        caught.push_back(fish);
        // If several same bombs are listed, the last one found sets the type.
        if (kind == FishKind::SameBomb && fish->specialKind() == kind) sameBomb = fish;
    }

    int worth = 0;
    for (const Fish_QX_Sprite* fish : caught) {
        const bool belongs = sameBomb ? fish->fishType() == sameBomb->fishType() : fish->specialKind() == kind;
        if (belongs || kind == FishKind::ScreenBomb) worth += fish->worth();
    }
    return worth;
}

void Table_QX_Layer::deadEffect(const Kill& kill) {
    Fish_QX_Sprite& fish = *kill.fish;
    fish.SetFishDead();
    shakeForBigFish(fish);
    if (isCelebrated(fish)) celebrate(kill);
    // Only the player's own plain catches are heard, not those of other seats.
    if (fish.specialKind() == FishKind::Ordinary && isOwn(kill.chair)) {
        Sound_QX_Helper::share()->playFishDead(fish.fishType());
    }
    if (showsCoinsOf(kill.chair)) {
        // The doubling goes into the worth, as the multiple is passed separately: worth 20 doubled
        // flies as 40.
        m_coins->fly(kill.chair, fish.position(), kill.multiple, fish.worth() * (kill.doubled ? 2 : 1));
    }
}

void Table_QX_Layer::shakeForBigFish(const Fish_QX_Sprite& fish) {
    if (!isStageFishWorth(fish, kWorthThatShakes)) return;
    m_background->ShakeScreen();
    if (fish.specialKind() == FishKind::Boss) m_hud->AddBaoJiEffect(fish.position(), true);
    // Other special kinds only shake here; celebrate() gives them their burst.
    if (fish.specialKind() != FishKind::Ordinary) return;
    m_hud->AddBaoJiEffect(fish.position(), false);
    if (fish.worth() >= kWorthThatRoars) playSound(SoundId::kBigCatch);
}

// A box bomb's whole catch is celebrated once, by its table.
void Table_QX_Layer::celebrate(const Kill& kill) {
    m_hud->AddBaoJiEffect(kill.fish->position(), false);
    m_background->ShakeScreen();
    // Each fish of a box bomb still bursts and shakes, but the round effect is left out.
    if (kill.byBoxBomb) return;
    m_hud->addRoundEffect(kill.chair, kill.fish->specialKind(), kill.coinsFor(kill.fish->worth()),
                          std::max<uint16_t>(kill.multiple, 1), kill.doubled, kill.coinsFor(kill.taskScore));
}
