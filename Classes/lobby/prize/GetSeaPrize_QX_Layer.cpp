/*
 * Shows a list of prizes in a pop-up and celebrates them when they are claimed. The constructor
 * trims the list to what the slots can hold and starts the claim timer; onEnter then loads the
 * layout and fills one slot per prize. Button and timer both end in ClickGetPrize, which closes
 * the pop-up, flies the coins, posts the notifications and closes the linked dialogs.
 */
#include "lobby/prize/GetSeaPrize_QX_Layer.h"

#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/Format.h"
#include "lobby/prize/PrizeDisplay.h"
#include "server/protocol/MessageIds.h"

using namespace engine;

namespace {

constexpr float kAutoClaimSeconds = 5;
constexpr float kSlotY = 250;
// The centre of each slot by the number of prizes shown: rows of up to five stand 200 apart around 560, six and seven
// close up to fit the screen.
constexpr std::array<std::array<float, GetSeaPrize_QX_Layer::kSlotCount>, GetSeaPrize_QX_Layer::kSlotCount> kSlotX{{
    {560},
    {460, 660},
    {360, 560, 760},
    {260, 460, 660, 860},
    {160, 360, 560, 760, 960},
    {165, 325, 485, 645, 805, 965},
    {100, 260, 420, 580, 740, 900, 1055},
}};

// All of these are posted at every claim, whatever gave the prize, so a listener can't tell from
// the name alone that the claim was its own.
constexpr std::array kClaimNotifications{
    "LaborDayGetPrize", "ClickGetPrize", "UpdateOZMIRefInfo", "OnGetLuckyEggPrizeOver", "Wish_QX_DragonGetPrizeOver",
};

// Half and double coins fly like the plain coin prizes, with their count as the amount.
bool paysCoins(int type) {
    return isCoinPrize(type) || type == kPrizeHalfCoins || type == kPrizeDoubleCoins;
}

}  // namespace

GetSeaPrize_QX_Layer* GetSeaPrize_QX_Layer::open(std::vector<SeaPrizeInfo> prizes) {
    auto* popUp = openDialog<GetSeaPrize_QX_Layer>(std::move(prizes));
    if (!popUp || !popUp->parent()) return popUp;
    // Climbs to the highest order among its sibling layers: starting at 10 beside 12, 30 and 20,
    // it goes to 12, then 30, and stays there.
    for (const auto* other : popUp->parent()->childrenOfType<LayoutLayer>()) {
        if (other->zOrder() > popUp->zOrder()) popUp->setZOrder(other->zOrder());
    }
    return popUp;
}

GetSeaPrize_QX_Layer::GetSeaPrize_QX_Layer(std::vector<SeaPrizeInfo> prizes) : m_prizes(std::move(prizes)) {
    // Empty lines go before the cut, so they don't take slots from real prizes: nine lines, three
    // of them without a count, show six.
    std::erase_if(m_prizes, [](const SeaPrizeInfo& prize) { return prize.count <= 0; });
    if (m_prizes.size() > kSlotCount) m_prizes.resize(kSlotCount);
    // Set here and not in onEnter, so that a caller may switch it off on the pop-up that open()
    // returns.
    SetAutoGet(true);
}

// Dropping the pending claim first means that a repeated call restarts the five seconds instead of
// adding a second timer.
void GetSeaPrize_QX_Layer::SetAutoGet(bool automatic) {
    unschedule(&GetSeaPrize_QX_Layer::ClickGetPrize);
    if (automatic) scheduleOnce(&GetSeaPrize_QX_Layer::ClickGetPrize, kAutoClaimSeconds);
}

void GetSeaPrize_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_GetSeaPrizeLayer.json")) return;
    onTap("Btn_HolidayActiveLayer_GetSeaPrize", [this] { ClickGetPrize(); });
    fillSlots();
    QX_display(true);
    playSound(SoundId::kPrize);
}

void GetSeaPrize_QX_Layer::fillSlots() {
    // Without this, size() - 1 would wrap round to a huge index. Three prizes take row 2, with
    // centres at 360, 560 and 760.
    if (m_prizes.empty()) return;
    const auto& row = kSlotX[m_prizes.size() - 1];
    for (size_t i = 0; i < m_prizes.size(); ++i) {
        auto* slot = widget(formatText("Slot_%d", i));
        slot->setVisible(true);
        slot->setPosition({row[i], kSlotY});
        setImage(formatText("Img_GetSeaPrize_%d", i), prizePicture(m_prizes[i].type));
        setText(formatText("GetSeaPrize_%d", i), prizeCaption(m_prizes[i]));
    }
}

void GetSeaPrize_QX_Layer::ClickGetPrize() {
    // The button and the timer can both arrive; only the first claim passes, so the coins fly
    // once.
    if (isClosing()) return;
    // The loops below still read m_prizes and m_linked, so destroy() must leave the object alive
    // until this method returns.
    destroy();
    for (const SeaPrizeInfo& prize : m_prizes) {
        if (paysCoins(prize.type)) flyOwnCoins(prize.count);
        if (prize.type == kPrizeNewSkill) QX_sendLobbyData(LobbyRequest::NewSkillHint);
    }
    for (const char* name : kClaimNotifications) postNotification(name);
    // The references are weak, as a linked dialog may have closed by itself before the claim.
    for (const auto& dialog : m_linked) {
        if (dialog) dialog->destroy();
    }
}
