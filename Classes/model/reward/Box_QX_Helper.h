// A box that fills with experience and opens for coins. Each box of a day needs twice the experience of the last, and
// the two better types need a key.
#pragma once

#include <array>

#include "model/save/SavedModel.h"

class Box_QX_Helper : public SavedModel {
public:
    static constexpr int kTypeCount = 3;

    static Box_QX_Helper* share();
    Box_QX_Helper();

    // Starts over when a new day has begun.
    void reset();

    // True once the box is full.
    bool addExp(int experience);
    int getProgress() const;  // Percent.
    int getType() const { return m_iType; }

    // Opens a full box, if the player has the key it needs. The caller pays.
    bool receiveBox(int& coins, int& prop);

    // Answers the number of keys added.
    int addKey(int type, int count);

private:
    void describe(SaveFields& f) override;
    static int randType();
    void getResult(int& coins, int& prop) const;

    std::array<int32_t, kTypeCount> m_iKeyNum{};
    std::string m_strDay;
    int32_t m_iExpMax;
    int32_t m_iExp = 0;
    int32_t m_iType = 0;
    bool m_bFinish = false;
};
