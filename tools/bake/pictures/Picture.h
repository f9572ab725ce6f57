// A picture that is fully described but not drawn yet. Its hash tells whether drawing it is needed at all.
#pragma once

#include <functional>

#include "bake/pictures/Image.h"

namespace bake {

struct Picture {
    std::string hash;
    std::function<Image()> draw;
    Insets insets{};
};

}  // namespace bake
