// The changes made to a state file since it was last written whole: one line of compact JSON for each, appended and
// flushed to the disk before the change is answered, so that storing a change costs what the change does. Its first
// line names the generation of the file written whole that its changes apply over, and every line carries its check.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "protocol/Descriptor.h"

namespace services {

class ChangeLog {
public:
    struct Contents {
        std::vector<Json::Value> changes;    // Objects of records, in the order they were made.
        std::optional<uint64_t> generation;  // Nothing for a log of before the generations.
        size_t wholeBytes = 0;               // Up to the end of the last whole line.
        size_t bytes = 0;                    // All of the file.
        bool damaged = false;                // A whole line holds no object, or its check does not hold.
        bool refused = false;                // Something else than a file, or larger than a log can grow.
    };

    // The largest log that is read: twice what a state file folded at its largest lets it grow to.
    static size_t mostBytes();

    // What a log holds. A last line cut short, by a kill or a full disk, is a change that was never answered and is
    // left out.
    static Contents read(const std::filesystem::path& path);

    ChangeLog(std::filesystem::path path, size_t bytes, uint64_t generation)
        : m_path(std::move(path)), m_bytes(bytes), m_generation(generation) {}

    const std::filesystem::path& path() const { return m_path; }
    size_t bytes() const { return m_bytes; }
    // Whether the log holds more than its whole lines, since a line that failed could not be cut off again: a change
    // appended to it would join that line, and a start would take the two as one damaged line. Such a log takes no
    // more changes; the next goes into a new generation.
    bool torn() const { return m_torn; }

    // The change is on the disk when it returns true; otherwise the log is as it was, or torn.
    bool append(std::string_view line);
    // Cuts off what follows the whole lines, so that the next change starts a line of its own, and makes the cut
    // last; the log is torn while that fails.
    bool cutTo(size_t bytes);
    // Once the state is written whole, with all of the changes in it: the log takes another name, as NAME.prev
    // beside the generation it applies over, or NAME.bad, and closes; when it cannot, it stays as it was.
    bool moveTo(const std::filesystem::path& name);

private:
    bool openFile();
    bool appendText(std::string_view text);
    // The log's first bytes written to a new file that takes its name; `renamed` tells whether it took it, as it may
    // have though the folder's sync failed.
    bool replaceWithFirst(size_t bytes, bool& renamed);

    std::filesystem::path m_path;
    protocol::Descriptor m_file;
    size_t m_bytes;
    uint64_t m_generation;
    bool m_torn = false;
};

// Makes a folder's new, renamed and removed names last, as its files' contents do once flushed.
bool syncFolder(const std::filesystem::path& folder);
// Makes a folder and those above it that are missing, each one's name lasting (the folder that holds it synced)
// before it returns true, the folder's own too when it was there: what is then kept in it cannot be lost with its
// folder's name.
bool makeFolders(const std::filesystem::path& folder, std::error_code& error);

}  // namespace services
