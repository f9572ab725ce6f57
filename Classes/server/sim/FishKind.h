// The special kinds of fish. A kind is also its section number in a level's task file.
#pragma once

namespace FishSpace::FishKind {

inline constexpr int Ordinary = -1;
inline constexpr int Boss = 6;
inline constexpr int Lightning = 7;
inline constexpr int SetOfThree = 12;
inline constexpr int SetOfFour = 13;
inline constexpr int ScreenBomb = 14;
inline constexpr int SameBomb = 15;
inline constexpr int LesserBoss = 16;
inline constexpr int Immortal = 17;
inline constexpr int FirstRScore = 18;
inline constexpr int LastRScore = 23;
inline constexpr int RedBag = 24;
inline constexpr int Count = 25;

constexpr bool paysRScore(int kind) {
    return kind >= FirstRScore && kind <= LastRScore;
}

// Killing one of these kills all the others of its kind.
constexpr bool diesTogether(int kind) {
    return kind == Lightning || kind == SetOfThree || kind == SetOfFour;
}

// These are fish of the level's own table; every other kind has a type record in the task file.
constexpr bool usesLevelTable(int kind) {
    return kind == Ordinary || diesTogether(kind) || kind == SameBomb;
}

}  // namespace FishSpace::FishKind
