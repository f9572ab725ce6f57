/*
 * Converts between board points and grid cells, plans the drill's walk and records each step.
 * Planning changes nothing. Ask isDug, hasMarker and scrollsWithStep about a step before calling
 * stepTo, which overwrites the cell and the position they read.
 */
#include "QX_GameView/QX_DrillGame/DrillField.h"

#include <algorithm>
#include <cstdlib>

using engine::Point;

namespace {

constexpr Point kFirstCentre{104, 113};
constexpr int kMarkerPercent = 10;

// The drill stays at one place of the screen while it is within these columns, and above this row.
constexpr int kLeftmostFollowed = 5;
constexpr int kRightmostFollowed = 26;
constexpr int kLowestFollowed = 3;

}  // namespace

DrillField::DrillField() {
    for (auto& column : m_cells) {
        for (Cell& cell : column) cell.marker = lrand48() % 100 < kMarkerPercent;
    }
    m_cells[kStart.x][kStart.y - 1].marker = true;
}

Point DrillField::getPoint(DrillPoint cell) {
    return kFirstCentre + Point(cell.x, cell.y) * kCellSize;
}

std::optional<DrillPoint> DrillField::getDrillPoint(Point point) {
    const Point steps = (point - kFirstCentre) / kCellSize;
    // Rounds to the nearest centre: point (250, 300) lies 1.46 and 1.87 steps away, which is cell
    // (1, 2).
    const DrillPoint cell{static_cast<int>(std::lround(steps.x)), static_cast<int>(std::lround(steps.y))};
    if (cell.x < 0 || cell.x >= kColumns || cell.y < 0 || cell.y >= kRows) return std::nullopt;
    return cell;
}

std::vector<DrillPoint> DrillField::checkDirection(DrillPoint target, int digsLeft) const {
    std::vector<DrillPoint> path;
    for (DrillPoint cell = m_position; cell != target && digsLeft > 0;) {
        // Rows come first, so a path from the start, in row 16, is inside the grid before isDug
        // indexes with it.
        if (cell.y != target.y) {
            cell.y += cell.y < target.y ? 1 : -1;
        } else {
            cell.x += cell.x < target.x ? 1 : -1;
        }
        digsLeft -= !isDug(cell);
        path.push_back(cell);
    }
    return path;
}

bool DrillField::scrollsWithStep(DrillPoint next) const {
    // Testing both ends gives a step and its reverse the same answer: neither 3 to 2 nor 2 to 3
    // scrolls, so the board does not drift.
    if (next.x == m_position.x) return m_position != kStart && std::min(next.y, m_position.y) >= kLowestFollowed;
    return std::min(next.x, m_position.x) >= kLeftmostFollowed && std::max(next.x, m_position.x) <= kRightmostFollowed;
}

void DrillField::stepTo(DrillPoint next) {
    m_cells[next.x][next.y] = {.dug = true};
    m_position = next;
}
