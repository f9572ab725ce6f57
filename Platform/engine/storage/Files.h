// Content files, found through the search paths, and save files in the writable folder.
// Every write goes to a temporary file that is then renamed, so a file is always whole: the old one or the new one.
// Saves are written in the order they were asked for, whether at once or queued.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // The package's folder. Setting it makes it the only search path.
    static void setAssetRoot(const std::string& folder);
    // Creates the folder; false when it cannot be written.
    static bool setWritableFolder(const std::string& folder);
    // Ends with a slash.
    static const std::string& writableFolder();

    // A relative folder lies in the asset root.
    static void addSearchPath(const std::string& folder);
    static void setSearchPaths(const std::vector<std::string>& folders);
    static const std::vector<std::string>& searchPaths();

    // The full path of a content file; an absolute name stands for itself. Absence is not reported.
    static std::optional<std::string> find(std::string_view name);
    static bool exists(std::string_view name) { return find(name).has_value(); }
    static std::optional<std::string> readIfPresent(std::string_view name);
    // Reports a file that is missing.
    static std::optional<std::string> read(std::string_view name);

    // Save files, by their name in the writable folder. A failed write is logged and leaves the old file. Writing,
    // appending, removing, setting aside, syncing and savesFailedSince first finish the queued saves, so that all
    // stay in order; reading gives what was last asked for.
    static std::optional<std::string> readSave(std::string_view name);
    static bool writeSave(std::string_view name, std::string_view data);
    static bool appendSave(std::string_view name, std::string_view data);
    static void removeSave(std::string_view name);
    // Writes the save on a thread of its own, so that a frame does not wait for the file system: the latest that the
    // frame asked for of each file is handed over when the frame ends, behind everything before it, and is on disk by
    // the end of the next frame, as endFrame waits for it; whether it reached the disk is known from then on.
    static void queueSave(std::string_view name, std::string data);
    // Waits for the saves that the frame before asked for, hands over this frame's and starts the next.
    static void endFrame();
    // Writes every queued save before it returns.
    static void finishSaves();
    // Counts the writes of save files: a mark for savesFailedSince.
    static uint64_t saveMark();
    // The saves written since the mark whose latest write failed, as a full disk makes them fail.
    static std::vector<std::string> savesFailedSince(uint64_t mark);
    // Whether the latest write of the save that is known, if any, reached the disk. Without waiting: a queued write
    // is known at the end of the next frame, or after finishSaves.
    static bool isSaved(std::string_view name);
    // Keeps a save that does not parse as NAME.bad, before defaults replace it.
    static void setAsideBadSave(std::string_view name);
    // Writing does not wait for the disk; this does, for all that was written since the last call.
    static void syncSaves();

    // By full path, from any thread.
    static std::optional<std::string> readPath(const std::string& path);
    static bool writePath(const std::string& path, std::string_view data);
};

}  // namespace engine
