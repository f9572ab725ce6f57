// The pop-up that shows up to seven prizes which have been credited already. Claiming, by its button or by itself after
// five seconds, flies the coins and tells whoever waits for it.
//
//     GetSeaPrize_QX_Layer::open({{kPrizeCoins1, 5000}, {kPrizeSkillBag, 2}});
#pragma once

#include <vector>

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "lobby/prize/PrizeType.h"

class GetSeaPrize_QX_Layer : public DialogBase, public CLobbyData_QX_Sink {
public:
    static constexpr size_t kSlotCount = 7;

    // On the running scene, above the dialogs that are open.
    static GetSeaPrize_QX_Layer* open(std::vector<SeaPrizeInfo> prizes);

    // Lines without a count are left out.
    explicit GetSeaPrize_QX_Layer(std::vector<SeaPrizeInfo> prizes);

    const std::vector<SeaPrizeInfo>& prizes() const { return m_prizes; }

    void SetAutoGet(bool automatic);

    // The claim closes this dialog too, such as the wheel or the card that gave the prize.
    void closeWith(DialogBase* dialog) { m_linked.emplace_back(dialog); }

    void onEnter() override;

private:
    void fillSlots();
    void ClickGetPrize();

    std::vector<SeaPrizeInfo> m_prizes;
    std::vector<engine::WeakRef<DialogBase>> m_linked;
};
