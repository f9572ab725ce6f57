// Opens over the table when a level's task is done: it shows the reward, which the last catch has booked, arriving,
// and then leaves for the map.
#pragma once

#include "foundation/dialog/DialogBase.h"

class Toll_QX_LayerFinish : public DialogBase {
public:
    explicit Toll_QX_LayerFinish(int level) : m_level(level) {}

    void onEnter() override;

private:
    void claim(int reward);

    int m_level;
};
