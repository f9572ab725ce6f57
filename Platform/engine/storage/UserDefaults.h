// Small values by key, kept in one file of the writable folder. Changes are written by flush(), and at the latest
// at the end of the frame.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class UserDefaults {
public:
    static std::string getString(const std::string& key, std::string_view fallback = {});
    static int getInt(const std::string& key, int fallback = 0);
    static bool getBool(const std::string& key, bool fallback = false);
    static bool has(const std::string& key);

    static void setString(const std::string& key, std::string_view value);
    static void setInt(const std::string& key, int value);
    static void setBool(const std::string& key, bool value);
    static void remove(const std::string& key);

    // Queues the values for the disk (see Files::queueSave); a write that failed is made again by the next flush
    // after the failure is known.
    static void flush();
    // Forgets what is in memory; the next use reads the file again, as after a restart.
    static void reload();
};

}  // namespace engine
