// Stands between a free prize and its request on channels with adverts: the player takes the prize as it is, or
// watches an advert and takes a multiple. The reply goes to whoever opened it.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"

class ADPop_QX_Dialog : public DialogBase, public CLobbyData_QX_Sink {
public:
    // For SignIn (today's), TimeBag, Relief (`which` is its kind) or MedalDayPrize (`which` is its index).
    explicit ADPop_QX_Dialog(LobbyRequest request, int which = 0) : m_request(request), m_which(which) {}

    void onEnter() override;

private:
    void QX_updatePrizeInfo();
    void jniCallback(int code, const std::string& text);
    void QX_sendGetPrize(bool advertWatched);

    LobbyRequest m_request;
    int m_which;
};
