// The enrolment sheet of one room of the first arena mode: its fee, its prizes and the rules.
// It turns away a player who cannot pay, and sends one who is too rich for the room to a higher one.
#pragma once

#include "foundation/dialog/DialogBase.h"

class MatchEnroll_QX_Dialog : public DialogBase {
public:
    explicit MatchEnroll_QX_Dialog(int room) : m_room(room) {}
    void onEnter() override;

private:
    void updateRoomInfo();
    void enroll();

    int m_room;
};
