// What making a texture and filling it with a file's pixels cost the game's thread, as measured each time it does so:
// a screen that loads pictures while it plays sizes the work of a frame by it, however busy the machine is.
#pragma once

#include <cstddef>

namespace engine {

class UploadCost {
public:
    // Processor time of the game's thread, in milliseconds: what making the storage of so many bytes, and filling so
    // many bytes of it, is expected to take now.
    static double makingMs(size_t bytes);
    static double fillingMs(size_t bytes);
    // The bytes that filling would take about so long over.
    static size_t bytesFilledWithin(double ms);

    // What one making or one filling took, measured.
    static void made(size_t bytes, double ms);
    static void filled(size_t bytes, double ms);
    // All that makings and fillings have taken so far, for a report of a frame's parts.
    static double msSpent();

    // Forgets what was measured, and starts again from these milliseconds a megabyte (2^20 bytes); without `learns`
    // they stay as given whatever is measured until the next reset, so that a test does not hang on the machine's
    // speed.
    static void reset(double makingMsPerMb, double fillingMsPerMb, bool learns = true);
    // Milliseconds a megabyte, as expected now: for a report.
    static double makingMsPerMb();
    static double fillingMsPerMb();
};

}  // namespace engine
