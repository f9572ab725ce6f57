// How text is drawn. The kit names the usual ones ("gold", "body", ...).
#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace engine {

enum class Font : uint8_t { Text, Display };

struct TextStyle {
    Font font = Font::Text;
    int size = 22;
    Color color;
    std::optional<Color> lowerColor;  // With one, the letters shade from `color` at the top to this.
    int outline = 0;
    Color outlineColor = kBlack;
    int shadow = 0;  // How far below the letters it falls.
};

}  // namespace engine
