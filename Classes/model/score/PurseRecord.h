// The purse as the user defaults keep it: the score line, the orders whose coins it holds, and a check of the two.
// A line that is flipped or removed no longer matches its check, and the previous generation is read; the orders
// listed tell, whatever the order records say, whether an order's coins are in the purse already.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PurseRecord {
public:
    // The stored line, from the newest generation whose check holds; one without a check (as the builds before it
    // wrote them) is taken as it stands. Empty when there is none.
    static std::string readLine();
    static void writeLine(std::string_view line);

    // Whether the purse lists the orders credited into it. A purse of an older build does not, until it starts with
    // the orders that its records show as settled.
    static bool listsCredits();
    static void startListing(const std::vector<std::string>& settled);
    static bool isCredited(std::string_view order);
    // Lists the order among those credited, in the same commit as the coins that its credit brings.
    static void addCredited(std::string_view order);
};
