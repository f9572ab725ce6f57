// The fixture of the models' tests: the server time is known and equals the device's, Monday 2027-03-01 10:00:00.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "foundation/lobby/CLobbyData_QX_Sink.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "support/EngineTest.h"

class ModelTest : public EngineTest {
protected:
    ModelTest() {
        Settings::get().useNoServices();
        regainServerTime();
    }

    // Moves the device clock and the server time.
    static void goTo(const std::string& time) {
        engine::Clock::setWallTime(localTime(time));
        regainServerTime();
    }

    static void loseServerTime() { Date_QX_Helper::setWebTime(0); }
    static void regainServerTime() { Date_QX_Helper::setWebTime(engine::Clock::now()); }

    static void givenPaid(int money) { VipLevel_QX_Helper::share()->setPayMoney(money); }
    static void givenSave(std::string_view name, std::string_view text) { engine::Files::writeSave(name, text); }
};

// Keeps what is posted under one name.
class Posts : public engine::Object {
public:
    explicit Posts(std::string_view name) {
        Notification_QX_Center::share()->addObserver(this, name, [this](const Notification& n) { all.push_back(n); });
    }

    int count() const { return static_cast<int>(all.size()); }

    std::vector<Notification> all;
};

// Keeps the records of one kind of lobby notice.
template <typename Record>
class Notices : public CLobbyData_QX_Sink {
public:
    explicit Notices(LobbyReply kind) : m_kind(kind) {}

    bool QX_onLobbyDataEvent(LobbyReply kind, Payload data) override {
        if (kind == m_kind && data.as<Record>()) all.push_back(*data.as<Record>());
        return kind == m_kind;
    }

    std::vector<Record> all;

private:
    LobbyReply m_kind;
};
