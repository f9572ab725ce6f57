// The journal of a commit, saves.journal: what its writer writes and the strict reader of it. It lists the saves that
// the commit changes; their new texts already lie in whole staged files beside them, so that the journal only has
// renames left to do. Read back, every field must be exactly what the writer writes and every name a plain name of
// the data folder, else the whole journal is damaged.
//
//   tidelorn saves 2
//   commit NUMBER
//   write NAME_LENGTH BOTH        BOTH: 1 when the previous generation takes the new text too, else 0
//   NAME
//   remove NAME_LENGTH
//   NAME
//   end BODY_LENGTH CHECKSUM      the length of everything before this line; 16 hexadecimal digits of FNV-1a
//
// A journal left by an older build ("tidelorn saves", each write followed by the file's text) is read as well, with
// the same strictness, and replayed by writing those texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Journal {
public:
    static constexpr std::string_view kName = "saves.journal";

    struct Entry {
        std::string name;
        bool removal = false;
        bool bothGenerations = false;
        std::optional<std::string> text;  // Only in a journal of the older form.
    };

    uint64_t commit = 0;
    std::vector<Entry> entries;
    bool olderForm = false;

    std::string text() const;
    // None for a torn, damaged or forged journal.
    static std::optional<Journal> read(std::string_view text);
    // A name that a journal may hold: a file of the data folder itself, never the journal or a staged file.
    static bool isPlainName(std::string_view name);
};

}  // namespace engine
