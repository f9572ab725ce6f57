// Shows what the daily top-up's big prize holds, and offers it once it is earned.
#pragma once

#include "foundation/dialog/DialogBase.h"

class Activity_QX_EveryDayPayPopDialog : public DialogBase {
public:
    // `take` belongs to the page, which is the dialog's parent.
    Activity_QX_EveryDayPayPopDialog(bool canTake, std::function<void()> take)
        : m_canTake(canTake), m_take(std::move(take)) {}

    // Fills the slots "Big_0" to "Big_2" below the node.
    static void showLines(Node* scope);

    void onEnter() override;

private:
    bool m_canTake;
    std::function<void()> m_take;
};
