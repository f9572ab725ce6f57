// Tools for screens that are built in code: sprite buttons, rows of nodes, labels, animations and screenshots.
// Stored records, ini look-ups and number texts are in LocalData_QX_Helper, ReadIni_QX_Helper and TextUtils.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Sprite;
struct Animation;
}  // namespace engine

class Game_QX_Tools {
public:
    using Callback = std::function<void(engine::MenuItem*)>;

    Game_QX_Tools() = delete;

    // A button is a menu that stands at the position with its one item centred there, so it is moved, scaled and
    // hidden as a whole. Menu and item carry the tag. Pressed, it darkens, shows another picture, or changes scale.
    static engine::Menu* Button(std::string_view picture, engine::Point position, Callback callback, int tag = -1);
    static engine::Menu* Button(std::string_view normal, std::string_view selected, engine::Point position,
                                Callback callback, int tag = -1);
    static engine::Menu* Button(std::string_view picture, engine::Point position, Callback callback, int tag,
                                float pressedScale);

    // An item for a menu of the caller's.
    static engine::MenuItem* Button(std::string_view normal, std::string_view selected, std::string_view disabled,
                                    Callback callback, int tag = -1);

    // False when the item or the picture does not exist.
    static bool changeButtonImage(engine::Menu* button, std::string_view picture);

    // Pictures load when they are first drawn; these only move that cost, and give the memory back.
    static void addSpriteFrame(std::string_view sheet);
    static void removeSpriteFrameCache(std::string_view name, bool isSheet = true);

    // Whether the sprite has no picture.
    static bool checkDefaultTexture(const engine::Sprite* sprite);

    // The animation named by the last part of a path; null when there is none.
    static const engine::Animation* GetAnimationByName(std::string_view name);

    // Shows the animation's first or last frame.
    static void SetDisplayFrame(engine::Sprite* sprite, const engine::Animation* animation, bool first);

    // A label that is not centred is anchored at its left edge.
    static engine::Label* createLabel(std::string_view text, int fontSize, engine::Color color, bool centred = true);

    // Sets the nodes in a row that starts at the point, or is centred on it. Those without a parent join `parent`.
    static void NodeAlign(engine::Node* parent, const std::vector<engine::Node*>& nodes, engine::Point point,
                          bool centred, float gap = 0);
    static void NodeAlign(engine::Node* parent, std::string_view firstPicture, std::string_view secondPicture,
                          engine::Point point, bool centred, float gap = 0);

    // Saves the running scene as a PNG file in the writable folder.
    static bool ScreenShoot(const std::string& fileName);
};
