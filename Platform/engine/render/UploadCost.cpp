#include "engine/render/UploadCost.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kMb = 1 << 20;
// Measured on the busy table without a GPU at a load of about 2: making costs about 0.7 ms a MB (the rasteriser clears
// its new storage page by page), filling 0.6 when it also made the map of the picture's clear squares, which the
// worker now makes, so that it is less; at a load of 80 both are more than twice that. What is measured soon takes
// over from these.
constexpr double kMakingMsPerMb = 0.7;
constexpr double kFillingMsPerMb = 0.6;
// What was measured weighs less as more bytes are measured after it: the last few dialogs' pictures count most.
constexpr double kRememberedBytes = 16 * kMb;

// Milliseconds and bytes measured, each sum weighing its older part less.
struct Rate {
    double ms;
    double bytes;

    double msPerByte() const { return ms / bytes; }

    void add(size_t measuredBytes, double measuredMs) {
        if (measuredBytes == 0) return;
        const double kept = kRememberedBytes / (kRememberedBytes + static_cast<double>(measuredBytes));
        ms = ms * kept + std::max(measuredMs, 0.0);
        bytes = bytes * kept + static_cast<double>(measuredBytes);
    }

    static Rate of(double msPerMb) { return {msPerMb * kRememberedBytes / kMb, kRememberedBytes}; }
};

Rate g_making = Rate::of(kMakingMsPerMb);
Rate g_filling = Rate::of(kFillingMsPerMb);
bool g_learns = true;
double g_spentMs = 0;  // Measured makings and fillings, in all.

}  // namespace

double UploadCost::makingMs(size_t bytes) {
    return static_cast<double>(bytes) * g_making.msPerByte();
}

double UploadCost::fillingMs(size_t bytes) {
    return static_cast<double>(bytes) * g_filling.msPerByte();
}

size_t UploadCost::bytesFilledWithin(double ms) {
    // Without an end (infinity), as much as any picture holds.
    constexpr double kMost = 1e15;
    return static_cast<size_t>(std::clamp(ms / g_filling.msPerByte(), 0.0, kMost));
}

void UploadCost::made(size_t bytes, double ms) {
    g_spentMs += ms;
    if (g_learns) g_making.add(bytes, ms);
}

void UploadCost::filled(size_t bytes, double ms) {
    g_spentMs += ms;
    if (g_learns) g_filling.add(bytes, ms);
}

double UploadCost::msSpent() {
    return g_spentMs;
}

void UploadCost::reset(double makingMsPerMb, double fillingMsPerMb, bool learns) {
    g_making = Rate::of(makingMsPerMb);
    g_filling = Rate::of(fillingMsPerMb);
    g_learns = learns;
}

double UploadCost::makingMsPerMb() {
    return g_making.msPerByte() * kMb;
}

double UploadCost::fillingMsPerMb() {
    return g_filling.msPerByte() * kMb;
}

}  // namespace engine
