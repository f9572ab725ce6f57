#include "lobby/help/FishHelp_QX_Skill.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "server/core/Fishes_QX_ManageServer.h"

// Each skill's row has a label "Time_KIND" for its duration.
void FishHelp_QX_Skill::fill() {
    for (const int skill : {SkillId::GoldenCannon, SkillId::LockOn, SkillId::Rage, SkillId::Freeze}) {
        setText(formatText("Time_%d", skill),
                formatText("持续%d秒", Server_QX_Config::sharedCfg()->skills[skill - 1].time));
    }
}
