/*
 * Plays a long list of due entries with a cursor that only moves forward, so a step need not
 * search the whole list. The lists are shared and loaded once; an instance keeps its batch id,
 * step and cursor, which Reset sets together.
 */
#include "server/sim/FishRandSwatch.h"

#include <map>

#include "server/sim/DataFile.h"
#include "server/sim/RandInt.h"

namespace FishSpace {
namespace {

constexpr int kMaxEntries = 99'999;

std::map<int, std::vector<FishInSwatch>> g_swatches;

bool parseSwatch(int id, const std::vector<std::string>& lines) {
    std::vector<FishInSwatch> entries;
    int sequence = 0;
    for (const std::string& line : lines) {
        if (const auto fields = DataFields::of(line); fields && sequence < kMaxEntries) {
            // Numbering runs from 1 without gaps over the usable lines, so entry n sits at index n
            // - 1. JudgeIfHaveFish relies on that.
            entries.push_back({++sequence, fields->integer(0), fields->integer(1), fields->integer(2), fields->integer(3)});
        }
    }
    if (entries.empty()) return false;
    g_swatches.try_emplace(id, std::move(entries));
    return true;
}

}  // namespace

void FishRandSwatch::LoadAllRandSwatchData() {
    if (g_swatches.empty()) readDataFiles("randSwatch.dat", parseSwatch);
}

int FishRandSwatch::GetOneRandSwatchID() {
    return g_swatches.empty() ? 0 : RandElement(g_swatches).first;
}

const FishInSwatch* FishRandSwatch::JudgeIfHaveFish(int id, int sequence) {
    const auto swatch = g_swatches.find(id);
    // Anything outside 1 to the list's size gives null, as does an unknown batch.
    if (swatch == g_swatches.end() || sequence < 1 || sequence > std::ssize(swatch->second)) return nullptr;
    return &swatch->second[sequence - 1];
}

void FishRandSwatch::Reset(int id, int startStep) {
    m_swatchId = id;
    m_step = startStep;
    m_cursor = 0;
}

void FishRandSwatch::update(bool active, std::vector<FishInSwatch>& entries) {
    ++m_step;
    const auto swatch = g_swatches.find(m_swatchId);
    if (!active || swatch == g_swatches.end()) return;

    const std::vector<FishInSwatch>& all = swatch->second;
    // The entries must be in ascending order of due step, since the cursor stops at the first one
    // still ahead. Overdue ones are passed without being added: after a rest from step 50 to 60,
    // an entry due at 55 is skipped at 61. A Reset to a later step skips the earlier entries in
    // the same way.
    for (; m_cursor < all.size() && all[m_cursor].dueStep <= m_step; ++m_cursor) {
        if (all[m_cursor].dueStep == m_step) entries.push_back(all[m_cursor]);
    }
}

}  // namespace FishSpace
