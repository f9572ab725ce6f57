// Counts the uses of features and rooms, keeps the counts in a file until the statistics service has them,
// and remembers where the current pay dialog was opened. The ids are the callers' own.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "foundation/net/WebclientCallback.h"

struct PanStatisticsInfo {
    int iType = 0;
    int iCount = 0;
    int iScore = 0;
};

class PanStatistics_QX_Helper : public engine::Object, public WebclientCallback {
public:
    using Entries = std::map<int, PanStatisticsInfo>;

    static PanStatistics_QX_Helper* share();
    PanStatistics_QX_Helper();

    void QX_useFunction(int id, int64_t amount = 0);
    void comeRoom(int id);
    void leaveRoom(int /*id*/) {}
    void addScore(int id, int64_t amount);

    void setMainID(int id) { m_mainId = id; }
    void setSub1ID(int id) { m_sub1Id = id; }
    void setSub2ID(int id) { m_sub2Id = id; }
    std::string getPayEntrance() const;

    // What the service has not acknowledged yet, by id.
    Entries unreported() const;

    // Uploads the counts, unless an upload is under way.
    void QX_onTimer(float = 0);
    void save();

    void QX_CallBackAsyncHttpRes(const std::string& data, const std::string& url, int requestId, int error) override;

private:
    void load();
    void onTimer2(float);

    int m_mainId = 0;
    int m_sub1Id = 0;
    int m_sub2Id = 0;
    Entries m_pending;
    Entries m_inFlight;
};
