// The numbering of inventory items. The numbers are stored in save files and lobby records, and 0 to 16 are also the
// prize kinds of the same items.
#pragma once

enum PropType : int {
    Prop_Skill4 = 0,
    Prop_Skill1 = 1,
    Prop_Skill6 = 2,
    Prop_Skill3 = 3,
    Prop_BoxBomb0 = 4,  // Torpedoes, by grade.
    Prop_BoxBomb1 = 5,
    Prop_BoxBomb2 = 6,
    Prop_BoxBomb3 = 7,
    Prop_Drill0 = 8,
    Prop_Drill1 = 9,
    Prop_Drill2 = 10,
    Prop_Drill3 = 11,
    Prop_Submarine0 = 12,
    Prop_Submarine1 = 13,
    Prop_Submarine2 = 14,
    Prop_Lottery = 15,
    Prop_SeaLottery = 16,
    Prop_RScore = 17,
    Prop_SkillBag = 18,  // One charge each of skills 4, 1 and 3.
};

inline constexpr int kPropTypeCount = Prop_SkillBag + 1;
