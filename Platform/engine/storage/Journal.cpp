/*
 * Turns the record of one commit into text and back, and accepts only text that is whole.
 * Journal::text writes a heading, the commit's number, one entry for each save and a trailer with
 * the length and checksum of all before it. Journal::read checks that trailer first, picks one of
 * three forms by the heading, and has readEntry take entries off one shared Scan until nothing is
 * left. One wrong field, refused name or repeated name refuses the whole journal, so a caller gets
 * all entries or none. The name rules keep saves apart from the names of staged files, generations
 * and files set aside.
 */
#include "engine/storage/Journal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "engine/storage/SaveFolder.h"

namespace engine {
namespace {

// The form that Journal::text writes; the two below are only read. No heading is the start of
// another, as they differ right after "saves", so the order in which they are tried does not
// matter. A change of the layout needs a heading of its own, or journals already on disk would be
// misread.
constexpr std::string_view kHeading = "tidelorn saves 3\n";
constexpr std::string_view kSecondHeading = "tidelorn saves 2\n";
constexpr std::string_view kOlderHeading = "tidelorn saves\n";
// The longest ending that staging adds to a save's name.
constexpr size_t kLongestStagedEnding = std::string_view(".removed.tmp").size();
constexpr size_t kLongestName = 255;
constexpr int kChecksumDigits = 16;
// What staged files end with; a save's own name never does.
constexpr std::string_view kStagedEndings[] = {".tmp", ".new"};
// What a staged file's name carries before that ending: the previous generation's, a removal's mark.
constexpr std::string_view kGenerationEndings[] = {".prev", ".removed"};

// 64-bit FNV-1a. The cast to unsigned char matters: a byte above 127 would otherwise be
// sign-extended where char is signed, and the sum would differ between platforms.
uint64_t checksum(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    return hash;
}

// Reads the fields off the front of a journal, each exactly as the writer writes it.
class Scan {
public:
    // Holds a view, not a copy: the text must outlive the scan and the pieces that bytes()
    // returns. A read that fails takes nothing off the front, which lets a caller try one word
    // after another.
    explicit Scan(std::string_view text) : m_text(text) {}

    bool word(std::string_view expected) {
        if (!m_text.starts_with(expected)) return false;
        m_text.remove_prefix(expected.size());
        return true;
    }
    // Decimal digits, no sign, no leading zero.
    std::optional<uint64_t> number() {
        // When digits run to the end of the text, find_first_not_of gives npos and the minimum
        // turns it into the size. From "12 7" this takes two digits, returns 12 and leaves " 7".
        const size_t digits = std::min(m_text.find_first_not_of("0123456789"), m_text.size());
        if (digits == 0 || (digits > 1 && m_text[0] == '0')) return std::nullopt;
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(m_text.data(), m_text.data() + digits, value);
        // Digits that do not fit 64 bits end here, so a huge length is refused rather than wrapped
        // around.
        if (error != std::errc{} || end != m_text.data() + digits) return std::nullopt;
        m_text.remove_prefix(digits);
        return value;
    }
    // Exactly 16 lowercase digits, as "%016llx" prints them. They fill 64 bits and cannot
    // overflow, so the result of from_chars needs no look.
    std::optional<uint64_t> checksum() {
        if (m_text.size() < kChecksumDigits) return std::nullopt;
        const std::string_view digits = m_text.substr(0, kChecksumDigits);
        if (digits.find_first_not_of("0123456789abcdef") != std::string_view::npos) return std::nullopt;
        uint64_t value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        m_text.remove_prefix(kChecksumDigits);
        return value;
    }
    std::optional<std::string_view> bytes(uint64_t count) {
        // substr alone would quietly return a shorter piece for a count past the end.
        if (count > m_text.size()) return std::nullopt;
        const std::string_view taken = m_text.substr(0, count);
        m_text.remove_prefix(count);
        return taken;
    }
    bool atEnd() const { return m_text.empty(); }

private:
    std::string_view m_text;
};

// "write NAME_LENGTH PREVIOUS TEXT_LENGTH TEXT_CHECKSUM\n" or "remove NAME_LENGTH\n", then the name and a line end;
// the second form has "write NAME_LENGTH BOTH\n", and the oldest the text's length after the name's and the text
// before the line end.
std::optional<Journal::Entry> readEntry(Scan& scan, bool olderForm, bool checked) {
    Journal::Entry entry;
    std::optional<uint64_t> nameLength, textLength, both;
    if (scan.word("write ")) {
        nameLength = scan.number();
        // In the oldest form "write 4 5 1", a line end, "heroHELLO" and a line end give the name
        // "hero", the text "HELLO" and both generations alike.
        if (olderForm) textLength = nameLength && scan.word(" ") ? scan.number() : std::nullopt;
        if (nameLength && (!olderForm || textLength) && scan.word(" ")) both = scan.number();
        // Any field missing so far leaves `both` empty and ends here too. The bound also keeps the
        // cast to Journal::Previous below within 0 to 2.
        if (!both || *both > (checked ? 2 : 1)) return std::nullopt;
        if (checked) {
            const auto length = scan.word(" ") ? scan.number() : std::nullopt;
            const auto sum = length && scan.word(" ") ? scan.checksum() : std::nullopt;
            if (!sum) return std::nullopt;
            entry.check = Journal::Check{*length, *sum};
            // The number in the file is the enum's own value, so renumbering Journal::Previous
            // would change the meaning of journals already written.
            entry.previous = static_cast<Journal::Previous>(*both);
            both = entry.previous == Journal::Previous::NewText ? 1 : 0;
        } else {
            entry.previous = *both == 1 ? Journal::Previous::NewText : Journal::Previous::OldText;
        }
    } else if (scan.word("remove ")) {
        nameLength = scan.number();
        entry.removal = true;
    }
    // A line that starts with neither word has left nameLength empty and is refused here.
    if (!nameLength || *nameLength > kLongestName || !scan.word("\n")) return std::nullopt;
    const auto name = scan.bytes(*nameLength);
    if (!name || !Journal::isSaveName(*name)) return std::nullopt;
    entry.name = std::string(*name);
    entry.bothGenerations = both.value_or(0) == 1;
    if (textLength) {
        const auto text = *textLength <= SaveFolder::kLargestSave ? scan.bytes(*textLength) : std::nullopt;
        if (!text) return std::nullopt;
        entry.text = std::string(*text);
    }
    if (!scan.word("\n")) return std::nullopt;
    return entry;
}

}  // namespace

// Any ".." is refused, even inside a name such as "a..b", and so is a slash, so a plain name
// cannot lead out of its folder.
bool Journal::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name.size() > kLongestName || name == kName ||
        name.find("..") != std::string_view::npos)
        return false;
    // Without the cast, the bytes of UTF-8 letters would be negative where char is signed and be
    // refused as control characters.
    if (std::ranges::any_of(name, [](char c) { return c == '/' || static_cast<unsigned char>(c) < ' '; })) return false;
    return std::ranges::none_of(kStagedEndings, [name](std::string_view ending) { return name.ends_with(ending); });
}

bool Journal::isSaveName(std::string_view name) {
    if (!isStageableName(name)) return false;
    // A staged file's name less its ending reads as another save's generation or removal mark; a file set aside is
    // kept as NAME.bad or NAME.bad.N.
    if (std::ranges::any_of(kGenerationEndings, [name](std::string_view ending) { return name.ends_with(ending); }))
        return false;
    // Only the last ".bad" is looked at: "hero.bad" and "hero.bad.2" are refused, while
    // "hero.badge" and "hero.bad.x" are good names.
    const size_t aside = name.rfind(".bad");
    if (aside == std::string_view::npos) return true;
    const std::string_view after = name.substr(aside + 4);
    return !(after.empty() || (after.size() > 1 && after[0] == '.' &&
                               after.substr(1).find_first_not_of("0123456789") == std::string_view::npos));
}

// Only the part after the last slash counts. The longest ending has 12 characters, so a file name
// of 243 still fits and one of 244 does not.
bool Journal::fitsStagedNames(std::string_view name) {
    const size_t slash = name.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return file.size() + kLongestStagedEnding <= kLongestName;
}

Journal::Check Journal::checkOf(std::string_view text) {
    return {text.size(), checksum(text)};
}

std::string Journal::text() const {
    std::string body(kHeading);
    body += "commit " + std::to_string(commit) + "\n";
    char line[96];
    for (const Entry& entry : entries) {
        if (entry.removal) {
            body += "remove " + std::to_string(entry.name.size()) + "\n";
        } else {
            const Check check = entry.check.value_or(Check{});
            // The name's length goes ahead of the name, so the reader needs no search for its end.
            // An entry without a check is written with length and sum 0.
            std::snprintf(line, sizeof line, "write %zu %d %llu %016llx\n", entry.name.size(),
                          static_cast<int>(entry.previous), static_cast<unsigned long long>(check.length),
                          static_cast<unsigned long long>(check.sum));
            body += line;
        }
        body += entry.name;
        body += '\n';
    }
    std::snprintf(line, sizeof line, "end %zu %016llx\n", body.size(), static_cast<unsigned long long>(checksum(body)));
    return body + line;
}

std::optional<Journal> Journal::read(std::string_view text) {
    // The trailer is the last line: a torn journal has none, or one that does not match.
    if (!text.ends_with('\n')) return std::nullopt;
    // The last match is the trailer, even if a text inside the oldest form holds such a line. The
    // body keeps the line end that the match starts with, since the length and sum were taken with
    // it.
    const size_t endLine = text.rfind("\nend ", text.size() - 1);
    if (endLine == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(0, endLine + 1);
    Scan trailer(text.substr(endLine + 1));
    const auto length = trailer.word("end ") ? trailer.number() : std::nullopt;
    const auto sum = length && trailer.word(" ") ? trailer.checksum() : std::nullopt;
    if (!sum || !trailer.word("\n") || !trailer.atEnd() || *length != body.size() || *sum != checksum(body))
        return std::nullopt;

    Journal journal;
    Scan scan(body);
    if (scan.word(kOlderHeading)) {
        journal.olderForm = true;
    } else {
        journal.checked = scan.word(kHeading);
        const bool headed = journal.checked || scan.word(kSecondHeading);
        const auto number = headed && scan.word("commit ") ? scan.number() : std::nullopt;
        if (!number || !scan.word("\n")) return std::nullopt;
        journal.commit = *number;
    }
    std::set<std::string, std::less<>> names;
    while (!scan.atEnd()) {
        auto entry = readEntry(scan, journal.olderForm, journal.checked);
        // The writer names each save once.
        if (!entry || !names.insert(entry->name).second) return std::nullopt;
        journal.entries.push_back(std::move(*entry));
    }
    // A journal that names no save is refused even when its trailer matches.
    if (journal.entries.empty()) return std::nullopt;
    return journal;
}

}  // namespace engine
