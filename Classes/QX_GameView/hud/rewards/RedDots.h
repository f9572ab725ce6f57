// Which of the battle interface's buttons have something waiting behind them.
#pragma once

namespace hud {

// By the button's tag (HudTag.h).
bool isHint(int tag);

}  // namespace hud
