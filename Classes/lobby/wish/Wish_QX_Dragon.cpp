/*
 * Plays one of two appearances of the dragon and then takes it away. Both run as action sequences,
 * so the calls return at once and the closing step hangs on the end of the sequence. The task
 * animation needs the layout that onEnter loads, so it can start only after that. It ends in a
 * prize pop-up, while the start animation just removes the node.
 */
#include "lobby/wish/Wish_QX_Dragon.h"

#include "engine/Engine.h"
#include "foundation/state/CGlobalUnits.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/scene/Socket_QX_Sink.h"

using namespace engine;

namespace {

constexpr Point kTowardsBar{0, -200};
constexpr float kFlashSeconds = 0.5f;

// With no mark set, 0 coins, 2 lottery tickets and 5 treasure tickets, the loop stops at the 2 and
// the 5 go unshown. Skill bags are the fallback, returned even with a count of 0.
SeaPrizeInfo shownPrize(const Wish_QX_Dragon::TaskPrize& prize) {
    if (prize.halfCoins) return {kPrizeHalfCoins, prize.coins};
    if (prize.doubleCoins) return {kPrizeDoubleCoins, prize.coins};
    for (const SeaPrizeInfo line : {SeaPrizeInfo{kPrizeCoins0, prize.coins},
                                    {kPrizeLotteryTicket, prize.lotteryTickets},
                                    {kPrizeTreasureTicket, prize.treasureTickets},
                                    {kPrizeSkill2, prize.skills}}) {
        if (line.count > 0) return line;
    }
    return {kPrizeSkillBag, prize.skillBags};
}

const char* wordsFor(const Wish_QX_Dragon::TaskPrize& prize) {
    if (prize.coins > 0) return "Word_WishDragon_1.png";
    return prize.lotteryTickets > 0 || prize.treasureTickets > 0 ? "Word_WishDragon_3.png" : "Word_WishDragon_2.png";
}

// Takes one and a half seconds. The scale goes back to 1 with each new picture, because the flash
// before it ended at 2.
Action* flash(Image* words, const char* picture) {
    const auto change = [words, picture] {
        words->setPicture(picture);
        words->setScale(1);
    };
    return act::sequence({act::call(change), act::fadeIn(kFlashSeconds), act::delay(kFlashSeconds),
                          act::spawn({act::scaleTo(kFlashSeconds, 2), act::fadeOut(kFlashSeconds)})});
}

}  // namespace

void Wish_QX_Dragon::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_WishDragon.json")) return;
    show("Image_5", m_showIndex != 0);
    QX_display(true);
}

void Wish_QX_Dragon::onExit() {
    DialogBase::onExit();
    if (auto* screen = Socket_QX_Sink::g_pSocket_QX_Sink) screen->SendMaryEnd();
}

void Wish_QX_Dragon::PlayWish_QX_DragonAni_Start(std::function<void()> onGone) {
    // The callback comes before removeSelf, so it runs while the node is still in place.
    runAction(act::sequence({act::delay(1), act::spawn({act::scaleTo(1, 0), act::moveTo(1, kTowardsBar)}),
                             onGone ? act::call(std::move(onGone)) : nullptr, act::removeSelf()}));
}

void Wish_QX_Dragon::PlayWish_QX_DragonAni(const TaskPrize& prize) {
    auto* words = widget<Image>("Img_WishDragon_Task");
    words->runAction(act::sequence({flash(words, "Word_WishDragon_0.png"), flash(words, wordsFor(prize)),
                                    flash(words, "Word_WishDragon_4.png"),
                                    act::call([this, prize] { TaskInfoFinish(shownPrize(prize)); })}));
}

void Wish_QX_Dragon::TaskInfoFinish(SeaPrizeInfo prize) {
    GetSeaPrize_QX_Layer::open({prize});
    postNotification("UpdateServerScore", g_GlobalUnits.m_ownSeat);
    destroy();
}
