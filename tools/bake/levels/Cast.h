// Who swims where: the ordinary fish, the special fish and the themes of the levels.
// From these three tables come every level's fish table and task file, and the stage file.
#pragma once

#include "bake/levels/Bodies.h"

namespace bake {

struct OrdinaryFish {
    int type;
    Body body;
    int worth;
    std::string pace;
    double singlesPerMinute, schoolsPerMinute;
};

struct SpecialFish {
    int kind;
    std::optional<Body> body;  // The boss has that of the level's theme.
    int worth;
    std::string pace;
    int period, chance, firstLevel, lastLevel;
    std::vector<int> fishTypes;
};

struct Theme {
    Body boss;
    int bossWorth, stageSeconds;
    std::string seabeds;
    std::vector<int> levels;
};

class Cast {
public:
    explicit Cast(Job& job);

    const std::vector<OrdinaryFish>& fish() const { return m_fish; }
    const std::vector<SpecialFish>& specials() const { return m_specials; }
    const OrdinaryFish* find(int type) const;
    int longestStageSeconds() const;

    void writeLevels(Outputs& outputs) const;

private:
    std::string fishTable() const;
    std::string taskFile(const Theme& theme, int level) const;

    std::vector<OrdinaryFish> m_fish;
    std::vector<SpecialFish> m_specials;
    std::vector<Theme> m_themes;
};

// "1,2,3".
std::string commaList(const std::vector<int>& numbers);

}  // namespace bake
