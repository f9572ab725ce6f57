// Asks the version service for the newest version, and works out whether an update is due
// and whether the one-time reward for being up to date can be taken. Until the reply comes, neither is.
#pragma once

#include <string>

#include "foundation/net/WebclientCallback.h"
#include "model/save/SavedModel.h"

class UpdateVersion_QX_Helper : public SavedModel, public WebclientCallback {
public:
    enum PrizeState { kNoPrize = 0, kPrizeWaiting = 1, kPrizeTaken = 2 };

    static UpdateVersion_QX_Helper* share();
    UpdateVersion_QX_Helper();

    // Sends the version query.
    void OnEnter();

    bool isNeedUpdate() const { return m_replied && m_updateDue; }
    int getUpdatePrizeType() const { return m_replied ? m_updateType : 0; }
    int getUpdatePrizeState() const { return m_replied ? m_prizeState : kNoPrize; }
    bool IsNeedHint() const { return isNeedUpdate() || getUpdatePrizeState() == kPrizeWaiting; }
    // The last query found no service, or an answer it could not read; nothing is known of the versions then.
    bool hasFailed() const { return m_failed; }
    void GetPrize();

    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void QX_updateInfo();
    void describe(SaveFields& f) override;

    bool m_replied = false;
    bool m_failed = false;
    std::string m_localVersion;  // The application's version when the reward was last decided.
    std::string m_latestVersion = "0.0.0.0";
    bool m_updateDue = false;
    int m_updateType = 0;
    int m_prizeState = kNoPrize;
};
