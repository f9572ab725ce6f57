// What every service is given: its data folder, the time and the key that the host books its orders with.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Services/core/JsonFile.h"

namespace services {

struct Context {
    std::filesystem::path dataFolder;
    std::function<std::time_t()> now;
    std::string bookingKey;

    // A service's state, for its handlers to share.
    std::shared_ptr<JsonFile> open(const std::string& name) const {
        return std::make_shared<JsonFile>(dataFolder / name);
    }
};

// The local date of a time, as "2027-03-01".
inline std::string dayOf(std::time_t time) {
    std::tm date{};
    localtime_r(&time, &date);
    std::array<char, 32> text;
    return {text.data(), std::strftime(text.data(), text.size(), "%F", &date)};
}

}  // namespace services
