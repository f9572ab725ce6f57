/*
 * Turns a level's text table into fish records and hands them to new fish. InitConfInfo fills the
 * two static lists through AnalyCfg, which copies from a cache of parsed tables; lookups then
 * search those lists. SetFish_QX_BaseInfo joins the parts: it picks the record, from here or from
 * the task table, and draws a worth. InitConfInfo must run before lookups by type can find
 * anything.
 */
#include "server/sim/FishConfInfo.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Content.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/text/Format.h"
#include "foundation/text/TextUtils.h"
#include "server/sim/DataFile.h"
#include "server/sim/Fish_QX_Base.h"
#include "server/sim/Fish_QX_Task.h"

namespace FishSpace {
namespace {

// Points into the given vector, so it dangles once that vector is cleared or grows. Of duplicate
// types the first is found.
const SingleFishInfo* findType(const std::vector<SingleFishInfo>& infos, int type) {
    const auto found = std::ranges::find(infos, type, &SingleFishInfo::type);
    return found == infos.end() ? nullptr : &*found;
}

// A level's table as last parsed, by its file's name: its text, and its types in the order of their sections, each
// with whether it is big. Parsing a table takes some 11 million instructions, and a timed task draws its fish from
// its level's table each time one begins at a table: a frame's worth of the game's thread on a busy machine. A table
// whose text has changed since (a downloaded one) is parsed again.
struct ParsedTable {
    std::string text;
    std::vector<std::pair<bool, SingleFishInfo>> types;
};

// The file is opened on each call; only the parsing is spared. The returned reference stays valid
// as other tables are added, since map nodes do not move, but its contents change when the same
// table is parsed again.
const ParsedTable& parsedTable(const std::string& fileName) {
    static std::map<std::string, ParsedTable, std::less<>> tables;
    ReadIni_QX_Helper file(fileName);
    ParsedTable& table = tables[fileName];
    // A table without types never counts as cached, so an empty or useless file is tried again on
    // the next call.
    if (!table.types.empty() && table.text == file.buffer()) return table;
    table.types.clear();
    for (int section = 0; section < SingleFishInfo::kMaxSections; ++section) {
        // A section that yields no record is skipped, so section numbers may have gaps.
        if (std::optional<SingleFishInfo> info = SingleFishInfo::read(file, section)) {
            const bool isBig = file.GetValueInt("IF_BIG_FISH", std::to_string(section)) == 1;
            table.types.emplace_back(isBig, std::move(*info));
        }
    }
    table.text = file.buffer();
    return table;
}

// Both bounds can be drawn: for 5 to 8 the width is 4, and the remainder 0 to 3 gives 5 to 8. If
// the maximum lies below the minimum, the minimum is returned, which also keeps the remainder from
// dividing by zero. The 64-bit width cannot overflow.
int drawWorth(const SingleFishInfo& info) {
    const int64_t width = int64_t{info.maxWorth} - info.minWorth + 1;
    return width < 1 ? info.minWorth : static_cast<int>(info.minWorth + lrand48() % width);
}

}  // namespace

void FishConfInfo::InitConfInfo(int level) {
    // A loaded level is not read again even if its file has changed; call reset first to force
    // that.
    if (m_bInit && level == m_iToll) return;
    reset();
    // AnalyCfg appends, so without the reset above the fish of two levels would mix.
    AnalyCfg(m_vcOneSmallFishInfo, m_vcOneBigFishInfo, level);
    m_iToll = level;
    m_bInit = true;
}

void FishConfInfo::reset() {
    m_bInit = false;
    m_vcOneBigFishInfo.clear();
    m_vcOneSmallFishInfo.clear();
}

void FishConfInfo::AnalyCfg(std::vector<SingleFishInfo>& small, std::vector<SingleFishInfo>& big, int level) {
    const std::string fileName = formatText("QX_toll%d_fish.conf", level);
    const ParsedTable& table = parsedTable(fileName);
    for (const auto& [isBig, info] : table.types) (isBig ? big : small).push_back(info);
    // Only a file that has text but no usable section is reported here; an empty one passes
    // without a report.
    if (table.types.empty() && !table.text.empty()) engine::reportBroken(fileName, "it describes no fish");
}

void FishConfInfo::ResolveFishPoint(std::string_view text, SingleFishInfo& info) {
    info.circles.clear();
    for (std::string_view group : splitText(text, "|")) {
        const std::vector<int> numbers = integersIn(group);
        // Groups with fewer than three numbers are dropped: "10,20,5|30,40" leaves the one circle
        // (10,20,5).
        if (numbers.size() >= 3) info.circles.push_back({numbers[0], numbers[1], numbers[2]});
    }
}

void FishConfInfo::ResolveFishIcon(std::string_view text, SingleFishInfo& info) {
    const size_t comma = text.find(',');
    info.framePrefix = trimBlanks(text.substr(0, comma)).substr(0, SingleFishInfo::kMaxNameLength);
    // Without a comma the whole text is the prefix and the number is 0. The check is needed
    // because npos + 1 wraps to 0 and would read the number from the prefix.
    info.frameNumber = comma == text.npos ? 0 : static_cast<int>(leadingNumber(text.substr(comma + 1)));
}

// Big fish are searched first, so a type in both lists gives its big record.
const SingleFishInfo* FishConfInfo::GetFishInfo(int type) {
    const SingleFishInfo* big = findType(m_vcOneBigFishInfo, type);
    return big ? big : findType(m_vcOneSmallFishInfo, type);
}

bool FishConfInfo::JudgeIfBigFish(int type) {
    return findType(m_vcOneSmallFishInfo, type) == nullptr;
}

// Draws anew on each call, so two calls for one type may differ. An unknown type gives 0.
int FishConfInfo::GetLifeByType(int type) {
    const SingleFishInfo* info = GetFishInfo(type);
    return info ? drawWorth(*info) : 0;
}

void FishConfInfo::GetFrameNames(std::vector<std::string>& sheets) {
    for (const SingleFishInfo& info : m_vcOneSmallFishInfo) sheets.push_back(info.sheetName);
    for (const SingleFishInfo& info : m_vcOneBigFishInfo) sheets.push_back(info.sheetName);
}

bool FishConfInfo::SetFish_QX_BaseInfo(Fish_QX_Base* fish) {
    // Kinds of the level's table are looked up by fish type, the others by the kind itself: a Boss
    // takes its record from Fish_QX_Task whatever its fish type. Without a record the fish is left
    // unchanged.
    const SingleFishInfo* info = FishKind::usesLevelTable(fish->specialKind())
                                     ? GetFishInfo(fish->fishType())
                                     : Fish_QX_Task::share()->getFishInfo(fish->specialKind());
    if (!info) return false;
    fish->setTypeInfo(*info);
    fish->setWorth(drawWorth(*info));
    return true;
}

}  // namespace FishSpace
