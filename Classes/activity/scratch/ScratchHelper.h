// Decides when shooting earns a scratch card, one for every two thousand shots, and what the card is worth.
#pragma once

#include "model/save/SavedModel.h"

class ScratchHelper : public SavedModel {
public:
    static ScratchHelper* share();
    ScratchHelper();

    // Counts one shot.
    void SetShootCounts();
    bool IsShowScratchDlg() const;
    // Counts one card.
    void SetPlayTimes();

    // The coins on the next card; 0 is a blank.
    int GetScratchPrize() const;

private:
    void describe(SaveFields& f) override;

    int m_plays = 0;
    int m_shots = 0;
};
