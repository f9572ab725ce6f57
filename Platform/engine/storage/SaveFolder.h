// The data folder as the saves see it, by plain system calls on names within it: every error is kept as its number,
// nothing is read without a bound, a new file is always created anew (never opened through a link), and whatever
// lies in a file's place and is not a regular file is moved aside, never removed.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveFolder {
public:
    // Well above any real save: a larger file is damage, or not a file at all (a link to /dev/zero).
    static constexpr size_t kLargestSave = 16u << 20;
    // A journal of the older form carries the texts of its files.
    static constexpr size_t kLargestJournal = 4 * kLargestSave;

    enum class Kind { Absent, Regular, Folder, Link, Special };

    // The text, or the error number: ENOENT for an absent file, EISDIR for a folder, ELOOP for a link, ENODEV for
    // anything else that is not a regular file, EFBIG for one beyond the bound.
    struct Reading {
        std::optional<std::string> text;
        int error = 0;
    };

    explicit SaveFolder(std::string folder);  // Ends with a slash.
    const std::string& path() const { return m_folder; }
    std::string pathOf(std::string_view name) const { return m_folder + std::string(name); }

    Kind kind(std::string_view name) const;
    // "a folder", "a link", ...
    static const char* describe(Kind kind);
    Reading read(std::string_view name, size_t largest = kLargestSave) const;
    // By full path, following links, from any thread.
    static Reading readFile(const std::string& path, size_t largest, bool followLinks = true);
    // The following return the error number, or 0.
    // A new file of this text under a name that holds none: a file that lay there is removed, anything else
    // moved aside. Synced: the data reaches the disk before it returns.
    int create(std::string_view name, std::string_view data, bool synced) const;
    // A second file of the same text: a hard link where the folder has them, else a copy.
    int duplicate(std::string_view from, std::string_view to, bool synced);
    int rename(std::string_view from, std::string_view to) const;
    // An absent file is no error.
    int remove(std::string_view name) const;
    // Moved aside as NAME.bad (NAME.bad.2, ... when that is taken); whether it went. The log says why: "cannot read"
    // unless told otherwise ("is damaged", "does not match the staged files").
    bool setAside(std::string_view name, std::string_view why = {}) const;
    // EPERM for a file that refuses changes (immutable or append-only), else 0.
    int refusesChanges(std::string_view name) const;
    int syncFile(std::string_view name) const;
    // The folder itself, so that its names reach the disk.
    int sync() const;
    // Every regular file of the folder, then the folder: what a run that was killed left in the system's cache.
    int syncEverything() const;
    // Whether a second generation can be a hard link; learned by the probe, or by the first link that fails.
    bool hasLinks() const { return m_linksWork; }
    // Whether both names are one file (hard links).
    bool sameFile(std::string_view first, std::string_view second) const;
    // Names of the folder that hold no save (the lock): no commit and no journal touches them.
    void keepOut(std::string name);
    bool isKeptOut(std::string_view name) const;
    // `error`, where given, takes the error of a listing that failed (0 when it is whole): the names are then only
    // those listed before it.
    std::vector<std::string> names(int* error = nullptr) const;

    // Tries what saving needs: a new file, its data, its sync, a second name, a rename, a removal. Also learns
    // whether the folder has hard links. The error number, or 0; `step` tells what failed.
    int probe(std::string& step);

private:
    // Makes room for a new file: a file is removed, anything else moved aside.
    int clear(std::string_view name) const;

    std::string m_folder;
    bool m_linksWork = true;
    std::set<std::string, std::less<>> m_keptOut;
};

}  // namespace engine
