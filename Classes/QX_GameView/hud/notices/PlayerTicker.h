// The news ticker: every 20 to 30 seconds one made-up line about another player scrolls through it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/ui/LabelColor.h"

class PlayerTicker : public engine::Node {
public:
    enum class Kind { VipEntered, BossCaught, PrizeExchanged, TicketsCaught, SelfEntered, SuperProp, Newcomer, VipRaised };

    // The names that the lines use, up to the first gap in the file's numbering.
    static std::vector<std::string> ReadPlayerTips();
    // The lines about the R-score come only where the channel has it.
    static Kind drawKind(bool withRScore);
    // Empty when the line needs a name and there is none.
    static std::vector<LabelInfo> composeLine(Kind kind, const std::vector<std::string>& names);

    // `notice` holds the clipping panel "Window".
    explicit PlayerTicker(Node* notice) : m_notice(notice) {}
    void onEnter() override;

private:
    void RandNotice();
    void Notice_RB(Kind kind);

    Node* m_notice;
    std::vector<std::string> m_names = ReadPlayerTips();
};
