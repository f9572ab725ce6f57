// What the server pays for the free prizes that an advert can multiply, so that dialogs promise the same.
#pragma once

inline constexpr int kAdvertFactor = 4;

// The kind of relief that does not ask how poor the player is.
inline constexpr int kReliefForAnyBalance = 2;

constexpr int reliefAdvertFactor(int kind) {
    return kind == kReliefForAnyBalance ? kAdvertFactor : 2;
}
