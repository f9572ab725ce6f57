// How the simulation and a table's own layers reach the table's controller.
// The simulation calls only QX_createFish and QX_freeFish.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

class Fish_QX_Sprite;
namespace engine {
class Node;
}
namespace FishSpace {
class Fish_QX_Base;
class Fish_QX_Group;
}  // namespace FishSpace

class Fish_QX_Callback {
public:
    // Unbinds itself from the server, so that no fish reaches a table that is gone.
    virtual ~Fish_QX_Callback();

    // The record belongs to the simulation, which reuses it after QX_freeFish.
    virtual void QX_createFish(FishSpace::Fish_QX_Base* fish, bool scripted) = 0;
    virtual void QX_freeFish(FishSpace::Fish_QX_Base* fish) = 0;
    virtual void createFish_QX_Group(FishSpace::Fish_QX_Group*) {}
    // The fish layer has let go of a fish's sprite.
    virtual void freeFish_QX_Callback(FishSpace::Fish_QX_Base*) {}

    virtual void QX_fire(uint16_t /*seat*/, engine::Point /*target*/, float /*angle*/) {}
    virtual void QX_changeCannon(uint16_t /*seat*/, uint16_t /*multiple*/) {}
    // Starts the 15 seconds of a seat's doubled cannon.
    virtual void QX_startTimer(uint16_t /*seat*/) {}
    virtual void QX_userNewSkill(engine::Point /*from*/, float /*angle*/, int /*multiple*/) {}

    // The fish to lock on to: the one at a point, or a known one (or a worthy stand-in). Null for none.
    virtual Fish_QX_Sprite* findLock_QX_Fish(engine::Point) { return nullptr; }
    virtual Fish_QX_Sprite* findLock_QX_Fish(int /*mainId*/, int /*memberIndex*/) { return nullptr; }

    // Flies coins to a seat's counter; QX_flyOver reports that they have landed.
    virtual void QX_flyCoin(uint16_t /*seat*/, engine::Point /*from*/, int /*iconType*/, int /*coins*/) {}
    virtual void QX_flyOver(uint16_t /*seat*/, int /*coins*/) {}

    virtual void tideOver() {}
    virtual void startSmallGame(engine::Node*) {}
    virtual void QX_playerExit(uint16_t /*seat*/) {}
    virtual void QX_SendGetMorrowPurseScore() {}
    virtual void QX_SendGetFreeScoreScore() {}
};
