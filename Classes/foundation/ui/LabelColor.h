// One line made of texts of different colours. It starts at its position and runs to the right.
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Widget.h"

struct LabelInfo {
    engine::Color color;
    std::string text;
};

class LabelColor : public engine::Widget {
public:
    static LabelColor* create() { return engine::make<LabelColor>(); }
    LabelColor() { setAnchor({}); }

    void setLabelInfo(std::vector<LabelInfo> pieces);
    void setFontSize(int size);

    // A label style of the kit, such as "gold"; empty for plain text.
    void setFontName(std::string style);

private:
    void QX_updateInfo();

    std::vector<LabelInfo> m_pieces;
    std::string m_style;
    int m_fontSize = 30;
};
