// A model whose score appears on a board of the rank service. A report stays pending, across restarts too, until the
// service has answered it.
#pragma once

#include "foundation/net/WebclientCallback.h"
#include "model/save/SavedModel.h"

class RankedModel : public SavedModel, public WebclientCallback {
public:
    // False makes a report pending.
    void SetSendFinish(bool finished);
    bool isReportPending() const { return !m_bSendFinish; }

    // Sends the pending report, if there is one.
    void QX_onTimer(float = 0);

    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

protected:
    RankedModel(std::string fileName, std::string boardPath);

    void describe(SaveFields& f) override;
    virtual int reportedScore() const = 0;

private:
    std::string m_boardPath;
    bool m_bSendFinish = true;
};
