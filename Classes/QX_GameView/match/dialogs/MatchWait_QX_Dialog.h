// Covers an arena table while the player may not fire: until the seats are full and the countdown is over, while the
// rivals spend their last bullets, or for the countdown after a pause. The countdown alone also comes when the player
// closed the waiting before the seats were full.
#pragma once

#include "foundation/dialog/DialogBase.h"

class MatchWait_QX_Dialog : public DialogBase {
public:
    enum class Form { OutOfBullets, StartWait, Pause, Countdown };

    static constexpr int kCountdownSeconds = 4;

    explicit MatchWait_QX_Dialog(Form form) : m_form(form) {}
    void onEnter() override;

private:
    void QX_onMatchAddPlayer();
    void QX_onMatchTime();
    void startCountdown();
    void delayStart(int number);
    void finishCountdown();

    Form m_form;
};
