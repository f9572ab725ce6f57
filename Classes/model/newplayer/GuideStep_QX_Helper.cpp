/*
 * Keeps the tutorial step in GuideStep.dat, loading it when the instance is built and saving only
 * when SetGuideStep really changes it.
 */
#include "model/newplayer/GuideStep_QX_Helper.h"

GuideStep_QX_Helper* GuideStep_QX_Helper::share() {
    static auto* instance = new GuideStep_QX_Helper;
    return instance;
}

GuideStep_QX_Helper::GuideStep_QX_Helper() : SavedModel("GuideStep.dat") {
    load();
}

void GuideStep_QX_Helper::describe(SaveFields& f) {
    f("m_iStep", m_iStep);
}

void GuideStep_QX_Helper::SetGuideStep(int step) {
    if (std::exchange(m_iStep, step) != step) save();
}
