// The earth of one dig: which cells are dug, where coin markers lie, and where the drill stands.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "engine/core/Geometry.h"

// From the bottom left.
struct DrillPoint {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const DrillPoint&) const = default;
};

class DrillField {
public:
    static constexpr int kColumns = Drill_QX_Helper::kColumns;
    static constexpr int kRows = Drill_QX_Helper::kRows;
    static constexpr float kCellSize = 100;
    static constexpr int kMarkerCoins = 100;
    // On the surface, above the grid.
    static constexpr DrillPoint kStart{16, kRows};

    // Scatters the markers. The cell under the start always has one, so no dig comes up empty.
    DrillField();

    // A cell's centre on the board, and the cell at a point of the board.
    static engine::Point getPoint(DrillPoint cell);
    static std::optional<DrillPoint> getDrillPoint(engine::Point point);

    bool isDug(DrillPoint cell) const { return at(cell).dug; }
    bool hasMarker(DrillPoint cell) const { return at(cell).marker; }
    DrillPoint position() const { return m_position; }

    // The cells on the way to a target, up or down first, as far as the digs reach.
    std::vector<DrillPoint> checkDirection(DrillPoint target, int digsLeft) const;
    // Whether the board moves along with a step to a neighbour: it does, except at the surface and near the edges.
    bool scrollsWithStep(DrillPoint next) const;
    // Digs the cell if need be, and takes its marker.
    void stepTo(DrillPoint next);

private:
    struct Cell {
        bool dug = false;
        bool marker = false;
    };

    const Cell& at(DrillPoint cell) const { return m_cells[cell.x][cell.y]; }

    std::array<std::array<Cell, kRows>, kColumns> m_cells;
    DrillPoint m_position = kStart;
};
