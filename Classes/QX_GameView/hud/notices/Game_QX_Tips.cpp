/*
 * Keeps at most one bubble for each parent and tag. A repeat of the text on show only restarts its
 * wait, while another text replaces the bubble with a new one. The screen quarter that holds the
 * point decides which way the bubble lies and how its picture is flipped.
 */
#include "QX_GameView/hud/notices/Game_QX_Tips.h"

#include "engine/Engine.h"

using namespace engine;

namespace {

constexpr int kZOrder = 100;
constexpr float kTextShift = 7;  // Away from the bubble's tail.

}  // namespace

void Game_QX_Tips::showOn(Node* parent, int tag, Point point, const std::string& text) {
    auto* old = parent->childByTag<Game_QX_Tips>(tag);
    if (old && old->CheckSameString(text)) return;
    parent->removeChild(old);
    Game_QX_Tips* tips = create(parent);
    tips->setTag(tag);
    tips->enter();
    tips->tip(point, text, true);
}

void Game_QX_Tips::tip(Point point, const std::string& text, bool autoHide) {
    m_text = text;
    addFrame(checkArea(point), point);
    if (autoHide) delay();
}

bool Game_QX_Tips::CheckSameString(const std::string& text) {
    if (text != m_text) return false;
    delay();
    return true;
}

Game_QX_Tips::Area Game_QX_Tips::checkArea(Point point) {
    const bool upper = point.y > kScreenCentre.y;
    if (point.x > kScreenCentre.x) return upper ? Area::UpperRight : Area::LowerRight;
    return upper ? Area::UpperLeft : Area::LowerLeft;
}

// The picture has its tail at the top left.
void Game_QX_Tips::addFrame(Area area, Point point) {
    // The bubble lies towards the middle of the screen: left of a point in the right half, above a
    // point in the lower half. For a point at x 700 and a frame 200 wide, the centre is at 580, so
    // 20 stays free beside the point.
    const bool toLeft = area == Area::UpperRight || area == Area::LowerRight;
    const bool above = area == Area::LowerRight || area == Area::LowerLeft;
    auto* frame = Sprite::create("TipFrame.png");
    const Point half = frame->size().centre();
    const Point centre = point + Point{toLeft ? -20 - half.x : half.x, above ? half.y : -half.y};
    frame->setFlipX(toLeft);
    frame->setFlipY(above);
    addAt(frame, centre);

    Label* label = addAt(Label::create(m_text, "body", 18), centre + Point{0, above ? kTextShift : -kTextShift});
    label->setSize({frame->size().width - 30, frame->size().height - 8});
}

void Game_QX_Tips::delay() {
    // A restart may come during the fade, so the old sequence with its removal must go and the
    // opacity must be full again.
    stopAllActions();
    setOpacity(255);
    setZOrder(kZOrder);
    runAction(act::sequence({act::delay(2), act::fadeOut(0.5f), act::removeSelf()}));
}
