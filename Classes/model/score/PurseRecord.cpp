/*
 * Keeps the score line and the list of credited orders under one shared check, so a change to
 * either rewrites the check; otherwise readLine() would find a mismatch and turn the stored
 * records down. The list is comma-separated text, oldest order first, rebuilt whole at each
 * addition.
 */
#include "model/score/PurseRecord.h"

#include <algorithm>
#include <vector>

#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/TextUtils.h"
#include "model/save/SaveCheck.h"

namespace {

// More than the order records keep of settled orders, so that every settled record still kept is listed here.
constexpr size_t kMostListed = 64;
constexpr char kSeparator = ',';

// The newline marks where the line ends and the list begins, so text moved from one to the other
// changes the check.
std::string checkOf(std::string_view line, std::string_view orders) {
    return SaveCheck::of(std::string(line) + '\n' + std::string(orders));
}

void writeCheck() {
    LocalData_QX_Helper::setUserScoreCheck(
        checkOf(LocalData_QX_Helper::GetUserScore(), LocalData_QX_Helper::getCreditedOrders()));
}

}  // namespace

std::string PurseRecord::readLine() {
    // Each rejection is followed by a fresh read of the line, the list and the check.
    for (;;) {
        const std::string line = LocalData_QX_Helper::GetUserScore();
        if (!LocalData_QX_Helper::hasUserScoreCheck()) return line;
        if (LocalData_QX_Helper::getUserScoreCheck() == checkOf(line, LocalData_QX_Helper::getCreditedOrders())) {
            return line;
        }
        // What this run wrote since it read the file cannot be checked against an older generation: it stands.
        if (!LocalData_QX_Helper::rejectUserScoreCheck()) return LocalData_QX_Helper::GetUserScore();
    }
}

void PurseRecord::writeLine(std::string_view line) {
    LocalData_QX_Helper::SaveUserScore(line);
    writeCheck();
}

bool PurseRecord::listsCredits() {
    return LocalData_QX_Helper::hasCreditedOrders();
}

void PurseRecord::startListing(const std::vector<std::string>& settled) {
    if (listsCredits()) return;
    // Set even when nothing is settled, so that the purse has a list from now on; the writeCheck()
    // below covers that case, where addCredited() writes none.
    LocalData_QX_Helper::setCreditedOrders("");
    for (const std::string& order : settled) addCredited(order);
    writeCheck();
}

bool PurseRecord::isCredited(std::string_view order) {
    const std::string list = LocalData_QX_Helper::getCreditedOrders();
    return std::ranges::count(splitText(list, std::string_view(&kSeparator, 1)), order) != 0;
}

void PurseRecord::addCredited(std::string_view order) {
    if (order.empty() || isCredited(order)) return;
    const std::string list = LocalData_QX_Helper::getCreditedOrders();
    std::vector<std::string_view> orders = splitText(list, std::string_view(&kSeparator, 1));
    // Every listed order is followed by a comma, so an empty piece can remain after the last one
    // and would count towards kMostListed.
    std::erase(orders, std::string_view{});
    orders.push_back(order);
    // With 64 orders listed, a 65th drops the first, which is the oldest.
    if (orders.size() > kMostListed) orders.erase(orders.begin(), orders.end() - kMostListed);
    std::string text;
    for (const std::string_view listed : orders) (text += listed) += kSeparator;
    LocalData_QX_Helper::setCreditedOrders(text);
    writeCheck();
}
