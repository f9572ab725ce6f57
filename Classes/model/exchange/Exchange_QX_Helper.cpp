// The wallet, its drop rates and the shot-count task.
#include "model/exchange/Exchange_QX_Helper.h"

#include <algorithm>

#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/text/FileString.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

constexpr const char* kTaskFile = "ExchangeTaskInfo.dat";

// One step of the task. Its shots count from the end of the step before, not from the start of the
// task.
struct ShotTask {
    int shots = 0;
    int reward = 0;
};

constexpr std::array<ShotTask, 10> kShotTasks{
    {{20, 20}, {40, 30}, {60, 50}, {80, 50}, {100, 50}, {120, 50}, {150, 50}, {180, 50}, {220, 50}, {300, 100}}};
// The highest count that can be left over is one short of the longest step: 299.
constexpr SaveRange kBulletsRange{0, std::ranges::max(kShotTasks, {}, &ShotTask::shots).shots - 1};

// What a drop may bring, by kind and tier; `limit` is the first amount too high.
struct DropBand {
    int least;
    int limit;
};

constexpr std::array<std::array<DropBand, 4>, 2> kDropBands{{
    {{{100, 200}, {200, 500}, {500, 800}, {500, 1000}}},
    {{{100, 200}, {200, 500}, {500, 1000}, {500, 1000}}},
}};
constexpr int kFullDropPercent = 45;
constexpr int kAnyDropPercent = 75;

// Below the cheapest prize's price, the wallet fills up to a cap that rises with the money paid.
constexpr int kCheapestPrice = 3000;
// The index is the pay tier. The fourth tier has no entry, which getRate1 reads as no cap.
constexpr std::array<int, 3> kPayTierCaps{1666, 2254, 2753};
constexpr int kEasingBelowCap = 200;

// From that price on, it grows only for those who have paid this much.
constexpr int kPayForFullWallet = 120;

struct DropRules {
    std::array<int, 4> payTiers;  // The last one has no cap.
    int freeRScorePerMoney;       // A full wallet grows freely up to this much for each unit paid,
    std::array<int, 3> caps;      // and beyond that only towards the next of these.
    bool lastCapIsSharp;
};

constexpr DropRules kPrizeRules{{0, 6, 64, 120}, 25, {5000, 6000, 10000}, false};
constexpr DropRules kCannonRules{{0, 6, 18, 30}, 100, {3500, 4000, 4445}, true};

const DropRules& dropRules() {
    return Exchange_QX_Helper::offersCannonsOnly() ? kCannonRules : kPrizeRules;
}

// The part of the cap still free after the drop: 0.1 for a total of 5400 under a cap of 6000, and
// 0 at the cap or above it.
float shareLeftBelow(int cap, int64_t total) {
    return std::max(0.0f, 1 - static_cast<float>(total) / static_cast<float>(cap));
}

}  // namespace

Exchange_QX_Helper* Exchange_QX_Helper::share() {
    static auto* instance = new Exchange_QX_Helper;
    return instance;
}

Exchange_QX_Helper::Exchange_QX_Helper() : SavedModel("ExchangeInfo.dat") {
    keepChecked();
    load();
    load1();
    Sign_Score();
    Notification_QX_Center::share()->addObserver(this, "BackGame", &Exchange_QX_Helper::resumeUnsentOrder);
}

void Exchange_QX_Helper::describe(SaveFields& f) {
    f("ExchangeRecord", m_records);
    f("m_iRScore", m_rScore.value, kAmount);
    f("m_iPayMoney", m_iPayMoney);
    f("m_bFirstGetRB", m_bFirstGetRB);
    f("szSign_Rscore", m_rScore.signature);
    // Replies find their record by the order's id, so a record without one could never be matched,
    // or would match a reply that names no order.
    if (f.loading()) std::erase_if(m_records, [](const ExchangeRecord& record) { return record.strNum.empty(); });
}

void Exchange_QX_Helper::describeTask(SaveFields& f) {
    // The upper end is one past the last row: that value means all steps are done.
    f("iTaskID", m_iTaskID, {0, std::ssize(kShotTasks)});
    // Counted one shot at a time and emptied when it reaches its task's shots.
    f("iBulletCount", m_iBulletCount, kBulletsRange);
    f("bIsOpenTask", m_bIsOpenTask);
}

void Exchange_QX_Helper::load1() {
    loadFields(
        kTaskFile, [this](SaveFields& f) { describeTask(f); }, true);
}

void Exchange_QX_Helper::save1() {
    queueFields(
        kTaskFile, [this](SaveFields& f) { describeTask(f); }, true);
}

void Exchange_QX_Helper::Sign_Score() {
    m_rScore.sign();
    save();
}

// The one way to a signed and saved change. It takes 64 bits so that the sums and differences of
// its callers cannot overflow before changeTo sees them.
bool Exchange_QX_Helper::changeRScore(int64_t score) {
    if (!m_rScore.changeTo(score)) return false;
    save();
    return true;
}

bool Exchange_QX_Helper::SetRScore(int score) {
    return changeRScore(score);
}

bool Exchange_QX_Helper::addRScore(int score) {
    if (!changeRScore(int64_t{getRScore()} + score)) return false;
    NewPlayerActive_QX_Helper::share()->QX_CheckNewPayerTask(NewPlayerTask::GainRScore);
    postNotification("onChangeRCount");
    return true;
}

bool Exchange_QX_Helper::subRScore(int score) {
    return changeRScore(int64_t{getRScore()} - score);
}

void Exchange_QX_Helper::addPayMoney(int money) {
    addSaturating(m_iPayMoney, money);
    save();
}

void Exchange_QX_Helper::subPayMoney(int money) {
    // Widened before the minus sign, as the negative of the lowest int does not fit an int.
    addSaturating(m_iPayMoney, -int64_t{money});
    save();
}

void Exchange_QX_Helper::SetFirstGet(bool first) {
    m_bFirstGetRB = first;
    save();
}

bool Exchange_QX_Helper::offersCannonsOnly() {
    const int channel = FileString::getChannelByFile();
    return channel == 704 || channel == 705;
}

// The wallet before the drop picks the rule, and the total after it is measured against the cap.
// From 3000 on, a player who has paid less than 120 gets 0.
float Exchange_QX_Helper::getRate(int amount) const {
    if (amount < 1) return 1;
    const int64_t total = int64_t{getRScore()} + amount;
    if (getRScore() < kCheapestPrice) return getRate1(total);
    return m_iPayMoney >= kPayForFullWallet ? getRate2(total) : 0;
}

// With the prize rules and 10 paid, the tier is 1 and the cap 2254. Totals below 2054 give 1, a
// total of 2100 gives about 0.07, and 2254 or more gives 0.
float Exchange_QX_Helper::getRate1(int64_t total) const {
    const int tier = levelReached(dropRules().payTiers, m_iPayMoney);
    if (!hasRow(kPayTierCaps, tier) || total < kPayTierCaps[tier] - kEasingBelowCap) return 1;
    return shareLeftBelow(kPayTierCaps[tier], total);
}

float Exchange_QX_Helper::getRate2(int64_t total) const {
    const DropRules& rules = dropRules();
    // With 120 paid under the prize rules, totals up to 120 * 25 = 3000 are free.
    if (total <= int64_t{m_iPayMoney} * rules.freeRScorePerMoney) return 1;
    // The next cap above the present wallet, not above the total. A wallet of 5900 looks to 6000,
    // so a drop of 200 gives 0 instead of moving on to 10000. A wallet at the last cap gets
    // nothing more.
    const auto cap = std::ranges::upper_bound(rules.caps, getRScore());
    if (cap == rules.caps.end()) return 0;
    // Under the cannon rules the rate does not taper towards 4445: it stays at 1 below that and is
    // 0 from there on.
    if (rules.lastCapIsSharp && *cap == rules.caps.back()) return total < *cap ? 1 : 0;
    return shareLeftBelow(*cap, total);
}

int Exchange_QX_Helper::getPrizeRCount(int kind, int tier) const {
    if (!hasRow(kDropBands, kind) || !hasRow(kDropBands[kind], tier)) return 0;
    const auto [least, limit] = kDropBands[kind][tier];
    const int roll = drawBelow(100);
    const int amount = least + drawBelow(limit - least);
    // A roll below 45 tries the full amount, and a roll below 75 the half, also when the full one
    // was just turned down. With 10 paid under the prize rules, a wallet of 2000 and an amount of
    // 300, the total of 2300 is over the cap of 2254, but 2150 is not, so 150 drops.
    if (roll < kFullDropPercent && getRate(amount) > 0) return amount;
    return roll < kAnyDropPercent && getRate(amount / 2) > 0 ? amount / 2 : 0;
}

void Exchange_QX_Helper::addBullet(int shots) {
    if (!hasRow(kShotTasks, m_iTaskID)) return;
    addSaturating(m_iBulletCount, shots);
    if (const ShotTask& task = kShotTasks[m_iTaskID]; m_iBulletCount >= task.shots) {
        // Shots beyond the goal count towards the next step: 25 shots on a step of 20 leave 5.
        m_iBulletCount -= task.shots;
        addRScore(task.reward);
        postNotification("RTaskFinish", task.reward);
        // The id moves on only after the reward is paid. Past the tenth step it has no row, which
        // closes the task and makes later calls return at the top.
        if (!hasRow(kShotTasks, ++m_iTaskID)) m_bIsOpenTask = false;
    }
    postNotification("UpdateRoomNameInfo");
    save1();
}

void Exchange_QX_Helper::getTaskInfo(int& shots, int& target, int& reward) const {
    // When all steps are done, the last one is shown as full: 300 of 300 shots, with its reward of
    // 100.
    const bool allDone = !hasRow(kShotTasks, m_iTaskID);
    const ShotTask& task = allDone ? kShotTasks.back() : kShotTasks[m_iTaskID];
    shots = allDone ? task.shots : m_iBulletCount;
    target = task.shots;
    reward = task.reward;
}

int Exchange_QX_Helper::getDoneTaskPrizeCount() const {
    // The step before the current one is the last that was finished. Before any is finished the
    // index is -1, and the all-zero row gives 0.
    return rowOrZero(kShotTasks, m_iTaskID - 1).reward;
}

void Exchange_QX_Helper::setIsOpenTask(bool open) {
    // A task whose steps are all done cannot be opened again.
    m_bIsOpenTask = open && hasRow(kShotTasks, m_iTaskID);
    save1();
    postNotification("UpdateRoomNameInfo");
}
