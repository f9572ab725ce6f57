// The kind of score that a label shows.
#pragma once

enum class emType : int { None = -1, Coins = 1, Pearls = 5 };
