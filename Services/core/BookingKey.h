// The secret that a game's host shares with its services, so that only the host that took a payment can book it. It
// lives in a file of the services' data folder that the player alone may read; it is never logged nor shown.
#pragma once

#include <filesystem>
#include <string>

namespace services {

class BookingKey {
public:
    static constexpr char kFileName[] = "booking.key";
    // The header in which the host sends it.
    static constexpr char kHeader[] = "X-Booking-Key";

    // The key in the file, which is first made from the system's random source when it is missing, damaged or
    // readable by others. Empty, with the reason in `refusal`, when it cannot be had.
    static std::string loadOrMake(const std::filesystem::path& file, std::string& refusal);
    // The key in the file; empty when it is missing, damaged or readable by others.
    static std::string read(const std::filesystem::path& file);

    // Compared in a time that does not tell how much of it was right. An empty key matches nothing.
    static bool matches(const std::string& key, const std::string& offered);
};

}  // namespace services
