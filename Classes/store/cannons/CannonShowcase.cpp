#include "store/cannons/CannonShowcase.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/widgets/Layout.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"

using namespace engine;

namespace {

// The number of the movement in which each style appears with four barrels.
constexpr std::array kEntries{0, 18, 21, 27, 24, 36, 45, 48, 51, 54};

}  // namespace

void showCannon(Node* panel, int style) {
    panel->removeAllChildren();
    Layout* stage = Layout::load("Tidelorn_CannonShowcase.json");
    if (!stage) return;
    panel->addChild(stage);

    const std::string bullet = formatText("bullet04_%d.png", 9 + 2 * style);
    const std::string net = formatText("net%d.png", style);
    for (const char* image : {"Image_Bullet", "Shot"}) ui::setImage(stage, image, bullet);
    for (const char* image : {"Image_Net", "Splash"}) ui::setImage(stage, image, net);
    ui::setText(stage, "Img_Name", kCannonNames[style]);
    stage->get("Panel_Cannon")
        ->addChild(Skeleton::create(style == 1 ? "xinbanpao1" : "lvpao", formatText("chuxian%d", kEntries[style])));
    stage->playAnimation("appear", [stage] { stage->playAnimation("fire"); });
}
