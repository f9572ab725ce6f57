// The steps from launch to the first table, which the statistics service counts to see how far players get.
#pragma once

enum class Milestone {
    Launched = 0,
    LoginShown = 1,
    Started = 2,
    LobbyShown = 3,
    TableChosen = 4,
    ArenaEnrolled = 10,
    ArenaSatDown = 11,
    ArenaStayed = 12,
    BombArena = 13,
    NewPlayer = 99,
};

// Sends the report if it is due.
void reportMilestone(Milestone milestone);
