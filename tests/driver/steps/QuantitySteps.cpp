// The player's numbers: what a scenario starts from, and what it expects.
#include <cmath>
#include <iostream>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

using namespace engine;

namespace {

// "990", "+500" or "-20" (since the last note), "same", "other", "more", "less", ">990", "<990", "+@WIDGET" for the
// number that a widget showed at the last `note shown`, "~20" and "~5%" for no further than that from the note either
// way, or "=NAME" for the note of another quantity.
bool agrees(Driver& driver, const std::string& name, int64_t value, const std::string& wanted) {
    const auto noted = [&driver](const std::string& key) {
        // Checked first because indexing the map would create the missing note as 0 and compare
        // against that.
        require(driver.notes().contains(key), key + " has not been noted");
        return driver.notes()[key];
    };
    if (wanted == "same") return value == noted(name);
    if (wanted == "other") return value != noted(name);
    if (wanted == "more") return value > noted(name);
    if (wanted == "less") return value < noted(name);
    // Must precede the plain number case at the end, which also takes a leading plus. With 100
    // noted and 30 shown by the widget, only 130 agrees.
    if (wanted.starts_with("+@")) return value - noted(name) == noted("shown " + wanted.substr(2));
    if (wanted[0] == '=') return value == noted(wanted.substr(1));
    if (wanted[0] == '~') {
        const bool relative = wanted.ends_with('%');
        // The length leaves out the tilde and, when relative, the percent sign: "~5%" yields "5".
        // From a note of 200 that allows 10, so 190 to 210 agree, both ends included.
        const double allowed = Words(wanted.substr(1, wanted.size() - 1 - relative)).number();
        const int64_t from = noted(name);
        return std::abs(value - from) <= (relative ? allowed / 100 * std::abs(static_cast<double>(from)) : allowed);
    }
    if (wanted[0] == '>') return value > Words(wanted.substr(1)).integer();
    if (wanted[0] == '<') return value < Words(wanted.substr(1)).integer();
    // A sign makes the number a change since the note: with 490 noted, "+500" agrees with 990, and
    // "+0" means unchanged. A negative number is therefore never taken as an absolute value.
    return value - (wanted[0] == '+' || wanted[0] == '-' ? noted(name) : 0) == Words(wanted).integer();
}

// The saved record, not the one in memory: what counts is what a restart would find.
UserScoreStatus savedScore() {
    UserScoreStatus record;
    UserScore_QX_Helper::CharToUserScore(record, LocalData_QX_Helper::GetUserScore());
    return record;
}

template <typename Field>
StepKind::Play giveScore(Field UserScoreStatus::*field) {
    // The field is captured by value, since the returned step runs long after giveScore has
    // returned. It is changed before Sign and save, so that neither works on the old value.
    return [field](Driver&, Words& words) {
        UserScore_QX_Helper* score = UserScore_QX_Helper::share();
        score->getMeScore()->*field = static_cast<Field>(words.integer());
        score->Sign();
        score->save();
    };
}

PropType propOf(Words& words) {
    return static_cast<PropType>(words.integer());
}

const StepKind kGivenCoins("given coins", giveScore(&UserScoreStatus::lScore));
const StepKind kGivenPearls("given pearls", giveScore(&UserScoreStatus::lPearl));
const StepKind kGivenExperience("given experience", giveScore(&UserScoreStatus::lExperience));
const StepKind kGivenCannon("given cannon", giveScore(&UserScoreStatus::wCannonMultiple));

const StepKind kGivenPaid("given paid", [](Driver& driver, Words& words) {
    const int64_t yuan = words.integer();
    VipLevel_QX_Helper::share()->setPayMoney(static_cast<int>(yuan));
    // The amount is kept both by the VIP helper and in the score record. The word is already
    // consumed, so giveScore gets a fresh Words holding the same number.
    Words amount(std::to_string(yuan));
    giveScore (&UserScoreStatus::iPayMoney)(driver, amount);
});

const StepKind kGivenMedals("given medals", [](Driver&, Words& words) {
    MedalLevel_QX_Helper::share()->QX_SetMedalScore(words.integer());
});

const StepKind kGivenProp("given prop", [](Driver&, Words& words) {
    // Type and count are read in separate statements because C++ does not fix the order in which
    // call arguments are evaluated.
    const PropType type = propOf(words);
    const auto count = static_cast<int>(words.integer());
    // Lottery tickets are set in the raffle helper as well as in the prop store, so the two counts
    // agree.
    if (type == Prop_Lottery) Raffle_QX_Helper::share()->QX_setLottery(count);
    SkillPropHelper::share()->SetProp(type, count);
});

const StepKind kGivenSave("given save", [](Driver&, Words& words) {
    const std::string name = words.word();
    Files::writeSave(name, words.rest());
});

const Quantity kCoins("coins", [](Driver&, Words&) { return savedScore().lScore; });
const Quantity kPearls("pearls", [](Driver&, Words&) { return savedScore().lPearl; });
const Quantity kExperience("experience", [](Driver&, Words&) { return savedScore().lExperience; });
// Read through a newly built helper, not the shared one that `given paid` changes; `prop` does the
// same.
const Quantity kPaid("paid", [](Driver&, Words&) { return VipLevel_QX_Helper().getPayMoney(); });
const Quantity kProp("prop", [](Driver&, Words& words) { return SkillPropHelper().GetPropCount(propOf(words)); });
const Quantity kCount("count", [](Driver& driver, Words& words) { return std::ssize(driver.find(words.word())); });
const Quantity kNodes("nodes", [](Driver&, Words&) { return static_cast<int64_t>(Node::liveCount()); });
const Quantity kTimers("timers",
                       [](Driver&, Words&) { return static_cast<int64_t>(Scheduler::instance().timerCount()); });

const Quantity kDrawCalls("draw calls", [](Driver&, Words&) {
    // Draws a frame first, so that the count reflects the scene as it stands now.
    Director::instance().draw();
    return Renderer::instance().drawCalls();
});

// The digits of a widget's text.
const StepKind kNoteShown("note shown", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    std::string digits = textOf(driver.showing(path));
    // Everything but digits goes, so "1,250" becomes 1250; a minus sign or decimal point is lost
    // too. The note's "shown " key is the one that "+@WIDGET" looks up.
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    driver.notes()["shown " + path] = Words(digits).integer();
});

}  // namespace

// Registers three steps for one quantity: print, note and expect. All share measure, so a value is
// noted and later looked up under the same key. The lambdas hold copies because the steps outlive
// this constructor.
Quantity::Quantity(const std::string& name, std::function<int64_t(Driver&, Words&)> read) {
    // The name with its argument, under which it is noted, and its value.
    const auto measure = [name, read](Driver& driver, Words& words) {
        // Rests are taken from copies, so that looking ahead consumes nothing; only read moves
        // words forward.
        const std::string before = Words(words).rest();
        const int64_t value = read(driver, words);
        // What read consumed is the difference between the two rests. For `expect prop 5 +2`, "5
        // +2" is left before and "+2" after, so the argument is "5 " and the key begins "prop 5".
        const std::string argument = before.substr(0, before.size() - Words(words).rest().size());
        // Passing the joined name through Words tidies the space left at its end; otherwise `note
        // prop 5` and `expect prop 5 +2` would use different keys.
        return std::pair(Words(name + " " + argument).rest(), value);
    };
    StepKind("print " + name, [measure](Driver& driver, Words& words) {
        const auto [key, value] = measure(driver, words);
        std::cout << key << ' ' << value << std::endl;
    });
    StepKind("note " + name, [measure](Driver& driver, Words& words) {
        const auto [key, value] = measure(driver, words);
        driver.notes()[key] = value;
    });
    StepKind("expect " + name, [measure](Driver& driver, Words& words) {
        const auto [key, value] = measure(driver, words);
        // Uses find so that a quantity never noted stays absent; plain expectations such as "990"
        // need no note.
        const auto noted = driver.notes().find(key);
        const std::string since = noted == driver.notes().end() ? "" : ", noted as " + std::to_string(noted->second);
        // The expected value is the next word only because measure has already consumed the
        // quantity's argument.
        require(agrees(driver, key, value, words.word()), key + " is " + std::to_string(value) + since);
    });
}
