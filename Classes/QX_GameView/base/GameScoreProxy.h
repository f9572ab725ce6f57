// Changes the coins or pearls that the running scene shows, without knowing which screen is up.
// Screens bind their labels to a kind; the balances themselves are the server's.
#pragma once

#include <cstdint>
#include <functional>

#include "QX_GameView/base/emType.h"
#include "engine/core/Geometry.h"

namespace engine {
class DigitLabel;
class Object;
}  // namespace engine

class GameScoreProxy {
public:
    static GameScoreProxy* share();

    // Binds the label, starting from the number that it shows.
    void addLabelAtlas(emType kind, engine::DigitLabel* label, float seconds = 0);

    // Every bound label of the kind shows the new value from the next frame.
    void updateScore(emType kind, int64_t value);
    void addScore(emType kind, int64_t delta);

    // What the kind's labels are heading for; 0 without one.
    int64_t QX_getScore(emType kind) const;

    // Celebrates a gain with a burst of coins or pearls, or with only its sound when `silent`. `onFinish` is called
    // when that is over, unless its owner has gone. A score of 0 or less is added, and finished, at once.
    void QX_flyScore(emType kind, int64_t score, bool addToLabels, engine::Object* owner = nullptr,
                     std::function<void()> onFinish = {}, bool silent = false);

    // The running celebrations of this owner will call nobody.
    void stopCallback(const engine::Object* owner);

    // Flies a few coins or pearls from a point to every bound label of the kind.
    void forFlyScore(emType kind, int64_t score, engine::Point from, engine::Object* owner = nullptr,
                     const std::function<void()>& onFinish = {});
};
