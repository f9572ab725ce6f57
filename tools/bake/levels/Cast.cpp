/*
 * Reads its three tables once, while a Cast is built, and from then on only answers lookups and
 * writes text from them. Pictures are looked up through a Bodies that lives just as long as the
 * constructor, so the entries hold their own copies of what it found. writeLevels walks the themes
 * and lets fishTable and taskFile build the text, both out of section.
 */
#include "bake/levels/Cast.h"

#include <algorithm>
#include <sstream>

#include "bake/levels/Row.h"

namespace bake {

namespace {

// Holds for the fish tables only: type 9 is small and 10 is big, while taskFile calls every
// special fish big.
constexpr int kFirstBigType = 10;
const std::string kFolder = "QX_toll/";

// The keys that a fish table and a task file share. The layer keeps more spare sprites of a type that comes in crowds.
std::string section(int number, const Body& body, int worth, bool big) {
    std::ostringstream text;
    text << '[' << number << "]\nPLIST_NAME=" << body.sheet << "\nFRAME_PREFIX=" << body.picture
         << "\nANIM_NAME=" << (body.animated ? body.picture : "") << "\nPOINT_INFO=" << body.circles
         << "\nLIFE_GOLD_VALUE=" << worth << "\nIF_BIG_FISH=" << big << "\nMIN_FREE=" << (big ? 2 : 16)
         << "\nMAX_FREE=" << (big ? 6 : 40) << '\n';
    return text.str();
}

}  // namespace

std::string commaList(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

Cast::Cast(Job& job) {
    Bodies bodies(job);
    const auto bodyOf = [&bodies](const Row& row, const std::string& picture) {
        std::optional<Body> body = bodies.find(picture);
        // The empty Body that stands in lets the rest of the row be read, so one run reports its
        // other problems too.
        if (!body) row.fail("there is no frame " + picture + "_01.png");
        return body.value_or(Body{});
    };

    for (Row& row : Row::readAll(job, "fish.txt")) {
        // Items in braces are evaluated from left to right, so the reads follow the columns;
        // arguments in parentheses would promise no such order.
        m_fish.push_back({row.count(), bodyOf(row, row.word()), row.count(), row.word(), row.number(), row.number()});
    }
    for (Row& row : Row::readAll(job, "special.txt")) {
        const int kind = row.count();
        const std::string picture = row.word();
        // A boss keeps no body here, and that gap is what makes taskFile take both body and worth
        // from the theme.
        const std::optional<Body> body = picture == "boss" ? std::nullopt : std::optional(bodyOf(row, picture));
        m_specials.push_back({kind, body, static_cast<int>(row.number()), row.word(), row.count(), row.count(),
                              row.count(), row.count(), row.integers()});
    }
    for (Row& row : Row::readAll(job, "levels.txt")) {
        row.word();  // The theme's name.
        m_themes.push_back({bodyOf(row, row.word()), row.count(), row.count(), row.word(), row.integers()});
    }
}

const OrdinaryFish* Cast::find(int type) const {
    const auto found = std::ranges::find(m_fish, type, &OrdinaryFish::type);
    // Points into m_fish, which only the constructor fills, so it holds for as long as the Cast
    // does.
    return found == m_fish.end() ? nullptr : &*found;
}

int Cast::longestStageSeconds() const {
    int longest = 0;
    for (const Theme& theme : m_themes) longest = std::max(longest, theme.stageSeconds);
    return longest;
}

void Cast::writeLevels(Outputs& outputs) const {
    std::string stages;
    for (const Theme& theme : m_themes) {
        for (int level : theme.levels) {
            const std::string number = std::to_string(level);
            outputs.write(kFolder + "QX_toll" + number + "_fish.conf", fishTable());
            outputs.write(kFolder + "toll" + number + "_task.ini", taskFile(theme, level));
            stages += '[' + number + "]\nTOLL_GATE_CON_TIME=" + std::to_string(theme.stageSeconds) +
                      "\nTOLL_GATE_BACKGROUND=" + theme.seabeds + "\n\n";
        }
    }
    outputs.write(kFolder + "toll.conf", stages);
}

std::string Cast::fishTable() const {
    std::string text;
    for (const OrdinaryFish& fish : m_fish) {
        text += section(fish.type, fish.body, fish.worth, fish.type >= kFirstBigType) + '\n';
    }
    return text;
}

std::string Cast::taskFile(const Theme& theme, int level) const {
    std::ostringstream text;
    for (const SpecialFish& fish : m_specials) {
        // Both ends count: a fish from level 3 to 5 is in the task files of 3, 4 and 5.
        if (level < fish.firstLevel || level > fish.lastLevel) continue;
        text << section(fish.kind, fish.body.value_or(theme.boss), fish.body ? fish.worth : theme.bossWorth, true)
             << "TIME=" << fish.period << "\nRATE=" << fish.chance << "\nFISHKIND=" << commaList(fish.fishTypes)
             << "\n\n";
    }
    return text.str();
}

}  // namespace bake
