// The journal of a commit, saves.journal: what its writer writes and the strict reader of it. It lists the saves that
// the commit changes; their new texts already lie in whole staged files beside them, so that the journal only has
// renames left to do. Read back, every field must be exactly what the writer writes and every name one that a save of
// the data folder can have, else the whole journal is damaged.
//
//   tidelorn saves 3
//   commit NUMBER
//   write NAME_LENGTH PREVIOUS TEXT_LENGTH TEXT_CHECKSUM
//   NAME                          PREVIOUS: what NAME.prev.tmp holds: 0 none is staged, 1 the new text, 2 the save
//   remove NAME_LENGTH                       as it was (a link or a copy)
//   NAME
//   end BODY_LENGTH CHECKSUM      the length of everything before this line; 16 hexadecimal digits of FNV-1a, as
//                                 the staged text's checksum is
//
// So a start can read back every staged text whole before it places it. Journals left by older builds are read as
// well, with the same strictness: "tidelorn saves 2", whose writes carry no text's length or checksum ("write
// NAME_LENGTH BOTH", BOTH 1 when the previous generation takes the new text too), and "tidelorn saves", each write
// followed by the file's text, which is replayed by writing those texts.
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

    enum class Previous { None, NewText, OldText };
    // What a start reads back of a staged text before it trusts it.
    struct Check {
        uint64_t length = 0, sum = 0;
        bool operator==(const Check&) const = default;
    };

    struct Entry {
        std::string name;
        bool removal = false;
        bool bothGenerations = false;
        Previous previous = Previous::OldText;
        std::optional<Check> check;       // Of the new text; none in a journal of an older form.
        std::optional<std::string> text;  // Only in a journal of the oldest form.
    };

    uint64_t commit = 0;
    std::vector<Entry> entries;
    bool olderForm = false;  // The oldest form, with the texts.
    bool checked = false;    // The current form, with each text's check.

    std::string text() const;
    static Check checkOf(std::string_view text);
    // None for a torn, damaged or forged journal.
    static std::optional<Journal> read(std::string_view text);
    // A name that a journal may hold: a file of the data folder itself, never the journal or a staged file.
    static bool isPlainName(std::string_view name);
    // Whether the file system can hold a save's staged names (NAME.prev.tmp, NAME.removed.tmp).
    static bool fitsStagedNames(std::string_view name);
    // A plain name that does.
    static bool isStageableName(std::string_view name) { return isPlainName(name) && fitsStagedNames(name); }
    // A stageable name that a save can have, which is what a journal names: never a previous generation's, a removal
    // mark's or that of a file set aside, whose staged files would be taken for another save's.
    static bool isSaveName(std::string_view name);
};

}  // namespace engine
