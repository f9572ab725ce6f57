// The player's place and prize at the end of a match, and the way back to the lobby. The server pays the prize.
#pragma once

#include "foundation/dialog/DialogBase.h"

struct MatchResult;

class MatchResult_QX_Dialog : public DialogBase {
public:
    void onEnter() override;
    void onExit() override;

    // Back to the lobby, once.
    void close();

private:
    void initResult();
    void showResult(const MatchResult& result);
};
