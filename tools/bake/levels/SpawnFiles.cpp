/*
 * Turns routes and launches into the text of numbered files and remembers, per list, the names
 * given out. The public add methods all end in the private add, which picks the id and writes the
 * file at once. writeLists has to run after the last of them, as it can only list the names
 * gathered by then.
 */
#include "bake/levels/SpawnFiles.h"

#include <numbers>
#include <sstream>

#include "bake/levels/Cast.h"

namespace bake {

namespace {

const std::string kFolder = "TrackEdit/";

// A special fish looks for its track in several tables, so they share no id.
constexpr int kIdsPerTable = 1000;
// The game mirrors the fish on the upper half of each thousand.
constexpr int kMaxFilesPerList = 499;

constexpr int kSchoolScript = 1;
constexpr int kFormationScript = 0;

// In degrees, clockwise from straight up.
double headingOf(Spot way) {
    // The x part goes first, so that up is 0 and right is 90; left comes out as -90 and becomes
    // 270.
    const double degrees = std::atan2(way.real(), way.imag()) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

int SpawnFiles::addTrack(TrackTable table, const Route& route, double speed, const std::vector<int>& fishTypes) {
    constexpr const char* kLists[] = {"trackbig", "tracksmall", "tracktask"};
    constexpr size_t kLookAround = 4;  // A fish turns as its whole body does, not as one point of it.

    const Route spots = evenlySpaced(route, speed / kStepsPerSecond);
    std::string text = commaList(fishTypes) + '\n';
    for (size_t i = 0; i < spots.size(); ++i) {
        // Looks from 4 spots back to 4 ahead, cut off at the ends; subtracting the smaller of i
        // and 4 keeps the unsigned index from wrapping below 0.
        const Spot way = spots[std::min(i + kLookAround, spots.size() - 1)] - spots[i - std::min(i, kLookAround)];
        const long tenths = std::lround(headingOf(way) * 10);
        text += '(' + std::to_string(std::lround(spots[i].real())) + ',' +
                std::to_string(std::lround(spots[i].imag())) + ',' + std::to_string(tenths / 10) + '.' +
                std::to_string(tenths % 10) + ")\n";
    }
    return add(kLists[static_cast<int>(table)], static_cast<int>(table) * kIdsPerTable, text);
}

int SpawnFiles::addScript(const std::vector<Launch>& launches) {
    // The first launch speaks for the whole script, which must not be empty or mix the two sorts.
    const bool school = launches.front().track == 0;
    std::ostringstream text;
    text << (school ? kSchoolScript : kFormationScript) << '\n';
    for (const Launch& fish : launches) {
        text << '(' << !school << ',' << fish.fishType << ',' << fish.step + 1 << ',' << fish.track << ','
             << std::lround(fish.offset.real()) << ',' << std::lround(fish.offset.imag()) << ")\n";
    }
    return add("script", 0, text.str());
}

int SpawnFiles::add(const std::string& list, int idBase, const std::string& text) {
    std::vector<std::string>& names = m_lists[list];
    // True just once per list, before its 500th file, so the problem is not repeated; the file is
    // still written.
    if (names.size() == kMaxFilesPerList) m_job.problems.add("Art/levels", list + ".dat would list too many files");
    // The first id is 1, or 1001 in the small table, which leaves track 0 free to mark a school.
    const int id = idBase + static_cast<int>(names.size()) + 1;
    names.push_back(list + '/' + std::to_string(id) + ".dat");
    m_job.outputs.write(kFolder + names.back(), text);
    return id;
}

void SpawnFiles::writeLists() const {
    for (const auto& [list, names] : m_lists) {
        std::string text;
        for (const std::string& name : names) text += name + '\n';
        m_job.outputs.write(kFolder + list + ".dat", text);
    }
}

}  // namespace bake
