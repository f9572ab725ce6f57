/*
 * On entering, writes the points of every medal level into Score_0, Score_1 and so on.
 */
#include "lobby/medals/MedalInfo_QX_Layer.h"

#include "foundation/text/Format.h"
#include "model/medal/MedalRules.h"

void MedalInfo_QX_Layer::onEnter() {
    TextPageDialog::onEnter();
    int level = 0;
    for (const int score : kMedalLevelScores) setText(formatText("Score_%d", level++), score);
}
