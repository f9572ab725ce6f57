// The four cannons. It aims and fires the own one by touch, lets every seat fire once in each fire interval, and
// holds the simulated players of the other seats. Shots go to the table, which asks the server.
#pragma once

#include <array>

#include "QX_GameView/base/BaseView_QX_Layer.h"

class Fish_QX_Callback;
class Player;
class UIGame_QX_Layer;
namespace engine {
class DigitLabel;
class Sprite;
}  // namespace engine

class Gun_QX_Layer : public BaseView_QX_Layer {
public:
    static Gun_QX_Layer* create(GameScene* scene) { return engine::make<Gun_QX_Layer>(scene); }
    explicit Gun_QX_Layer(GameScene* scene);

    void setFish_QX_Callback(Fish_QX_Callback* callback) { m_callback = callback; }
    void setUIGame_QX_Layer(UIGame_QX_Layer* hud) { m_hud = hud; }

    // The chairs run anticlockwise from the bottom left, so 2 and 3 are at the top.
    static constexpr bool isTopChair(uint16_t chair) { return chair == 2 || chair == 3; }
    // The pivot of a chair's cannon.
    static constexpr engine::Point GetBasePoint(uint16_t chair) {
        return {chair == 0 || chair == 3 ? offLeft(280) : offRight(-280),
                isTopChair(chair) ? offTop(-20) : offBottom(20)};
    }
    static engine::Point GetSelfBasePoint();

    // Puts a new cannon on an occupied seat, pointing where the old one did.
    void addGun(uint16_t chair, int style, bool doubled = false);
    void removeGun(uint16_t chair);
    // Null while the seat has none.
    engine::Sprite* cannon(uint16_t chair) const;
    // Redraws every seat's multiple, or its waiting sign.
    void updateCannon();
    // The server has changed a seat's multiple.
    void QX_changeCannon(uint16_t chair, uint16_t multiple);
    void ChangeCannonAni(uint16_t chair);

    // Angles are in radians, clockwise from straight up.
    float getAngel(uint16_t chair) const;
    void QX_fire(uint16_t chair, engine::Point target);
    void QX_fire(uint16_t chair, float angle);
    // Keeps the own cannon firing the way it points.
    void startauto();
    void stopauto();

    void pausePlayer();
    void resumePlayer();
    // Whether a golden cannon has frozen a simulated player.
    void SetPlayerJinPao(uint16_t chair, bool frozen);
    bool GetPlayerJinPao(uint16_t chair) const;
    // Has a simulated player fire the golden cannon at another chair after so many seconds.
    void useStopSkill(uint16_t chair, uint16_t targetChair, float seconds);

    void onEnter() override;
    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override { touchEnded(touch); }

private:
    struct Seat {
        engine::Sprite* cannon = nullptr;
        engine::Sprite* stand = nullptr;
        engine::DigitLabel* multiple = nullptr;
        engine::Sprite* waitingSign = nullptr;
        engine::Point shotPoint;  // Where the cannon rests between recoils.
        bool ready = false;
        bool doubled = false;
    };

    void addPlayer(uint16_t chair);
    Player* player(uint16_t chair) const;
    void drawSeat(uint16_t chair);
    void readyUseSkill();

    // Makes every seat ready for its next shot.
    void update();
    void refreshFireInterval();
    bool isHeld(uint16_t chair) const;
    bool checkFire(uint16_t chair);
    void testautofire();
    float angleTo(uint16_t chair, engine::Point target) const;
    void aimOwnCannon(engine::Point target);
    bool isOnACannon(engine::Point point) const;
    void back(const Seat& seat, float angle);
    void addFire(const Seat& seat, float angle);

    std::array<Seat, kSeatCount> m_seats;
    Fish_QX_Callback* m_callback = nullptr;
    UIGame_QX_Layer* m_hud = nullptr;
    Node* m_skillMark = nullptr;
    float m_fireInterval = 0;
};
