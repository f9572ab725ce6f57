// Checks that what the prize pop-up shows is what was saved, whichever prize was drawn.
#include "driver/Driver.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "model/inventory/PropType.h"

namespace {

constexpr char kPopUp[] = "GetSeaPrize_QX_Layer";

// By the name of the quantity.
using Gains = std::map<std::string, int64_t>;

std::string prop(int type) {
    return "prop " + std::to_string(type);
}

void addPrize(Gains& gains, SeaPrizeInfo prize) {
    if (isCoinPrize(prize.type) || prize.type == kPrizeHalfCoins || prize.type == kPrizeDoubleCoins) {
        gains["coins"] += prize.count;
    } else if (prize.type == kPrizeSkillBag) {
        for (const PropType skill : {Prop_Skill4, Prop_Skill1, Prop_Skill3}) gains[prop(skill)] += prize.count;
    } else if (prize.type <= kPrizeTreasureTicket) {
        gains[prop(prize.type)] += prize.count;
    }
}

// win PATH [COINS] [prop TYPE COUNT]... [then PATH]: the costs are what the first tap spends; a claim that is paid
// at the first tap and shown after a second one (a bag picked) names the second after "then".
const StepKind kWin("win", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    Gains gains{{"coins", 0}};
    for (int type = 0; type <= Prop_SeaLottery; ++type) gains[prop(type)] = 0;
    std::string shownBy;
    while (!words.empty()) {
        if (words.take("prop")) {
            const std::string spent = prop(static_cast<int>(words.integer()));
            gains[spent] -= words.integer();
        } else if (words.take("then")) {
            shownBy = words.word();
        } else {
            gains["coins"] -= words.integer();
        }
    }

    for (const auto& [quantity, gain] : gains) driver.play("note " + quantity);
    driver.play("tap " + path);
    if (!shownBy.empty()) {
        driver.play("within 10 touchable " + shownBy);
        driver.play("tap " + shownBy);
    }
    driver.play(std::string("within 10 shown ") + kPopUp);
    const std::vector<SeaPrizeInfo> prizes = static_cast<GetSeaPrize_QX_Layer*>(driver.showing(kPopUp))->prizes();
    require(!prizes.empty(), "the pop-up shows no prize");
    for (const SeaPrizeInfo prize : prizes) addPrize(gains, prize);

    driver.play("tap Btn_HolidayActiveLayer_GetSeaPrize");
    driver.play(std::string("within 2 closed ") + kPopUp);
    for (const auto& [quantity, gain] : gains) {
        driver.play("expect " + quantity + (gain < 0 ? " " : " +") + std::to_string(gain));
    }
});

// A label with the player's balance, once it has stopped rolling.
const StepKind kExpectBalance("expect balance", [](Driver& driver, Words& words) {
    driver.play("expect coins " + textOf(driver.showing(words.word())));
});

}  // namespace
