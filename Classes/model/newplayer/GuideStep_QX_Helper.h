// The step of the tutorial that the player has reached.
#pragma once

#include "model/save/SavedModel.h"

class GuideStep_QX_Helper : public SavedModel {
public:
    static GuideStep_QX_Helper* share();
    GuideStep_QX_Helper();

    int GetGuideStep() const { return m_iStep; }
    void SetGuideStep(int step);

private:
    void describe(SaveFields& f) override;

    int32_t m_iStep = 0;
};
