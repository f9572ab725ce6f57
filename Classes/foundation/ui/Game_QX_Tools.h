// Tools for screens that are built in code (sprite buttons, rows of nodes, labels, animations and screenshots), and the
// text handling under the stored records and the scanning ini reader.
#pragma once

#include <cstdint>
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

    static std::string NumberToChar(int64_t value) { return std::to_string(value); }
    static int64_t CharToNumber(std::string_view text);
    // Without the leading, or the trailing, spaces, tabs and line ends.
    static std::string_view ltrim(std::string_view text);
    static std::string_view rtrim(std::string_view text);

    // A record among the user defaults, kept in Base64 and written at once. One that was never saved loads as empty.
    static void SaveDataByKey(const std::string& key, std::string_view text);
    static std::string LoadDataByKey(const std::string& key);

    // Look a key up in an ini text, in the dialect of ReadIni_QX_Helper. What is missing reads as empty or 0.
    static std::string_view GetValueStr(std::string_view key, std::string_view section, std::string_view ini);
    static int GetValueInt(std::string_view key, std::string_view section, std::string_view ini);
};
