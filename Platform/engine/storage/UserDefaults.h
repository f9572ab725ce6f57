// Small values by key, kept in one file of the writable folder. Changes join every commit of the saves (see
// Files::addCommitHook), so that a save written at once mid-frame carries them too.
// A value read with the wrong type or out of its range is damage of the file: the generation it came from is kept as
// NAME.bad and the previous one is read, with what this run changed on top.
#pragma once

#include <climits>
#include <string>
#include <string_view>

namespace engine {

class UserDefaults {
public:
    static std::string getString(const std::string& key, std::string_view fallback = {});
    static int getInt(const std::string& key, int fallback = 0, int lowest = INT_MIN, int highest = INT_MAX);
    static bool getBool(const std::string& key, bool fallback = false);
    static bool has(const std::string& key);

    static void setString(const std::string& key, std::string_view value);
    static void setInt(const std::string& key, int value);
    static void setBool(const std::string& key, bool value);
    static void remove(const std::string& key);

    // The value of the key, as it was read from the file, cannot be right, as a record that does not parse: the
    // file is damaged. Whether the previous generation was read instead; when the file has been written since it was
    // read, the key is dropped.
    static bool rejectStored(const std::string& key);

    // Queues the values for the disk (see Files::queueSave), if they changed.
    static void flush();
    // Forgets what is in memory; the next use reads the file again, as after a restart.
    static void reload();
};

}  // namespace engine
