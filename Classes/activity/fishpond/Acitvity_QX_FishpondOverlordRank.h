// The players who have won the most at the fish ponds, as the fish-pond service lists them, and the player's own line.
#pragma once

#include "activity/fishpond/FishpondService.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/net/WebclientCallback.h"

class Acitvity_QX_FishpondOverlordRank : public DialogBase, public WebclientCallback {
public:
    void onEnter() override;
    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void QX_changeWaitState(bool waiting);
    void QX_showSelfInfo(FishpondOverlordRankInfo own);
    void QX_showRankInfo(const std::vector<FishpondOverlordRankInfo>& rows);
};
