// A speech bubble that points at a place from the side of the screen's middle, and fades away.
#pragma once

#include <string>

#include "foundation/ui/SubLayer.h"

class Game_QX_Tips : public SubLayer {
public:
    enum class Area { UpperRight, LowerRight, LowerLeft, UpperLeft };

    // Replaces the parent's tip of this tag; one that says the same only stays longer.
    static void showOn(Node* parent, int tag, engine::Point point, const std::string& text);
    static Game_QX_Tips* create(Node* parent) { return engine::make<Game_QX_Tips>(parent); }
    using SubLayer::SubLayer;

    void tip(engine::Point point, const std::string& text, bool autoHide);
    // When the text is the one shown, the wait starts again.
    bool CheckSameString(const std::string& text);
    static Area checkArea(engine::Point point);

private:
    void addFrame(Area area, engine::Point point);
    void delay();

    std::string m_text;
};
