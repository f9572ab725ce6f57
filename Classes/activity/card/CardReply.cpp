/*
 * Turns the card service's JSON into typed records. The small readers return false only for a
 * value that is present but unusable; a missing or null key passes and leaves its target as it
 * was, 0 in a grant and empty in a restore. The checks are chained with &&, so the first bad value
 * ends the reading and the caller gets nothing at all.
 */
#include "activity/card/CardReply.h"

#include <charconv>
#include <limits>
#include <string>

#include "model/save/SaveFields.h"

namespace CardReply {
namespace {

constexpr int kInvalidCard = 2;
constexpr int kUsedCard = 1;

// Reads one amount into `into` when the key is there. False when it is there but no amount.
template <class Amount>
bool readAmount(const Json::Value& reply, const char* key, Amount& into) {
    // Reading a missing key from a const value gives null and adds nothing to the reply.
    const Json::Value& value = reply[key];
    if (value.isNull()) return true;
    // 5 and 5.0 pass; 5.5, -1, "5" and 3000000000 do not.
    if (!value.isIntegral() || !value.isInt() || value.asInt() < 0) return false;
    into = value.asInt();
    return true;
}

// N is deduced from both arrays, so a key list that does not match its targets in length does not
// compile.
template <size_t N, class Amount>
bool readAmounts(const Json::Value& reply, const std::array<const char*, N>& keys, std::array<Amount, N>& into) {
    for (size_t i = 0; i < N; ++i) {
        // Elements before a bad one are already written by then, so a caller must drop the record
        // on false.
        if (!readAmount(reply, keys[i], into[i])) return false;
    }
    return true;
}

// A balance as decimal text, of up to 64 bits.
bool readBalance(const Json::Value& reply, const char* key, std::optional<int64_t>& into) {
    const Json::Value& value = reply[key];
    if (value.isNull()) return true;
    if (!value.isString()) return false;
    const std::string text = value.asString();
    int64_t balance = 0;
    // Parsing stops at the first character that is no digit, so "12x" fails the end check; a
    // leading space or plus sign and a number beyond 64 bits fail too. "-5" parses and is caught
    // by the sign check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), balance);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || balance < 0) return false;
    // Held to what a purse can hold before it is taken, so that the coins it restores are a purse that loads.
    into = std::min(balance, kAmount.high);
    return true;
}

}  // namespace

Refusal refusalOf(const Json::Value& reply) {
    // Not being an object is no refusal; the readers below reject such a reply themselves.
    if (!reply.isObject()) return Refusal::None;
    const Json::Value& error = reply["iError"];
    if (!error.isInt()) return Refusal::None;
    // Any other code, such as 0, counts as no refusal.
    return error.asInt() == kInvalidCard ? Refusal::Invalid
           : error.asInt() == kUsedCard  ? Refusal::Used
                                         : Refusal::None;
}

std::optional<GrantRecord> readGrant(const Json::Value& reply) {
    GrantRecord grant;
    // The object check has to stay first, since looking up a key in an array or a number is an
    // error in the JSON library.
    const bool read =
        reply.isObject() && readAmount(reply, "iScore", grant.coins) && readAmount(reply, "iMoney", grant.payMoney) &&
        readAmount(reply, "iDiamond", grant.diamonds) && readAmount(reply, "iMedalScore", grant.medalScore) &&
        readAmount(reply, "iSkillBag", grant.skillPacks) && readAmount(reply, "iSeaLottery", grant.seaLotteryTickets) &&
        readAmount(reply, "iLottery", grant.lotteryTickets) &&
        readAmounts(reply, std::array{"iDrill_0", "iDrill_1", "iDrill_2", "iDrill_3"}, grant.drills) &&
        readAmounts(reply, std::array{"iBoxBomb_0", "iBoxBomb_1", "iBoxBomb_2", "iBoxBomb_3"}, grant.boxBombs) &&
        readAmounts(reply, std::array{"iSubmarine_0", "iSubmarine_1", "iSubmarine_2"}, grant.submarines);
    return read ? std::optional(grant) : std::nullopt;
}

std::optional<Restore> readRestore(const Json::Value& reply) {
    Restore restore;
    // Keys match by exact spelling and case, and these differ from a grant's: "iscore" here,
    // "iScore" there.
    const bool read =
        reply.isObject() && readBalance(reply, "iscore", restore.coins) &&
        readAmount(reply, "imoney", restore.payMoney) && readAmount(reply, "imedalscore", restore.medalScore) &&
        readAmount(reply, "irscore", restore.rScore) &&
        readAmounts(reply, std::array{"iskillfix", "iskilllock", "iskillstop", "iskillspeed"}, restore.skills) &&
        readAmounts(reply, std::array{"iseabox0", "iseabox1", "iseabox2", "iseabox3"}, restore.boxBombs) &&
        readAmount(reply, "ilotterysea", restore.seaLotteryTickets) &&
        readAmounts(reply, std::array{"idirll0", "idirll1", "idirll2", "idirll3"}, restore.drills) &&
        readAmount(reply, "ilottery", restore.lotteryTickets) &&
        readAmounts(reply, std::array{"isubmarine_0", "isubmarine_1", "isubmarine_2"}, restore.submarines);
    // An empty object succeeds, with every field empty.
    return read ? std::optional(restore) : std::nullopt;
}

}  // namespace CardReply
