/*
 * Reads files whole within a size limit and frames the text of JSON objects with a CRC-32. sealed
 * puts the check in front of an object's members; unsealed takes it out, rebuilds the object's
 * text and computes the check over that again, so the two must agree on the form byte for byte.
 */
#include "Services/core/StateText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "protocol/Descriptor.h"

namespace services {
namespace {

constexpr std::string_view kCheckStart = "{\"#check\":\"";
constexpr size_t kCheckDigits = 8;

// Each entry is its index after eight steps of the reflected polynomial, so that crc32 takes a
// byte at a time instead of a bit.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < table.size(); ++i) {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[i] = value;
    }
    return table;
}();

std::string hexOf(uint32_t value) {
    // One more than the digits, for the zero that snprintf writes; leading zeros stay, so 0x1a
    // gives "0000001a".
    std::array<char, kCheckDigits + 1> digits{};
    std::snprintf(digits.data(), digits.size(), "%08x", value);
    return {digits.data(), kCheckDigits};
}

}  // namespace

FileText readBounded(const std::filesystem::path& path, size_t most) {
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a pipe. The type and
    // size are then asked of the open descriptor, so they are those of the very file that is read.
    const protocol::Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        if (errno == ENOENT) return {FileText::State::Missing};
        // A link (which O_NOFOLLOW meets as ELOOP) or a device that is no file is in the state's way, not its text.
        if (errno == ELOOP || errno == ENXIO || errno == ENODEV || errno == ENOTDIR) return {FileText::State::Refused};
        return {FileText::State::Unreadable, {}, errno};
    }
    struct stat status {};
    if (fstat(file.get(), &status) != 0) return {FileText::State::Unreadable, {}, errno};
    if (!S_ISREG(status.st_mode) || static_cast<uintmax_t>(status.st_size) > most) return {FileText::State::Refused};
    FileText read{FileText::State::Whole};
    read.text.resize(static_cast<size_t>(status.st_size));
    size_t filled = 0;
    // A file that grows while it is read is taken up to the size it had.
    while (filled < read.text.size()) {
        const ssize_t count = ::read(file.get(), read.text.data() + filled, read.text.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {FileText::State::Unreadable, {}, errno};
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    // A file cut short during the read ends the loop early; without this, zero bytes would follow
    // its text.
    read.text.resize(filled);
    return read;
}

FileText readState(const std::filesystem::path& path, size_t most) {
    FileText file = readBounded(path, most);
    if (file.state == FileText::State::Unreadable) throw UnreadableState(path, file.error);
    return file;
}

UnreadableState::UnreadableState(const std::filesystem::path& path, int error)
    : std::runtime_error("cannot read " + path.string() + ": " + std::strerror(error)) {}

void setAside(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path bad = path;
    bad += ".bad";
    // An older .bad goes first, since a rename does not replace a directory that holds something.
    std::filesystem::remove_all(bad, error);
    std::filesystem::rename(path, bad, error);
    // The error is the rename's by now, as it clears the one before when it succeeds.
    if (error) std::filesystem::remove_all(path, error);
}

uint32_t crc32(std::string_view text) {
    uint32_t value = 0xFFFFFFFFu;
    for (const char c : text) value = kCrcTable[(value ^ static_cast<unsigned char>(c)) & 0xFF] ^ (value >> 8);
    return value ^ 0xFFFFFFFFu;
}

std::string sealed(std::string_view objectText) {
    std::string text(kCheckStart);
    text += hexOf(crc32(objectText));
    text += '"';
    // "{}" has no member to part from the check; {"a":1} has, and becomes {"#check":"...","a":1}.
    if (objectText.size() > 2) text += ',';
    text += objectText.substr(1);
    return text;
}

Unsealed unsealed(std::string_view text) {
    if (!text.starts_with(kCheckStart)) return {Unsealed::State::Unchecked, std::string(text)};
    const size_t digitsEnd = kCheckStart.size() + kCheckDigits;
    uint32_t check = 0;
    const char* digits = text.data() + kCheckStart.size();
    // The length is tested first, as the reads behind it rely on it. from_chars stops at the first
    // character that is no hexadecimal digit, which the end pointer shows.
    if (text.size() < digitsEnd + 2 || text[digitsEnd] != '"' ||
        std::from_chars(digits, digits + kCheckDigits, check, 16).ptr != digits + kCheckDigits) {
        return {Unsealed::State::Damaged};
    }
    std::string object = "{";
    if (text[digitsEnd + 1] == ',') {
        object += text.substr(digitsEnd + 2);
    } else if (text.substr(digitsEnd + 1) == "}") {
        object += '}';
    } else {
        return {Unsealed::State::Damaged};
    }
    // A check of other digits than it was written with is damage too: hexOf writes lower case.
    if (crc32(object) != check || hexOf(check) != text.substr(kCheckStart.size(), kCheckDigits)) {
        return {Unsealed::State::Damaged};
    }
    return {Unsealed::State::Sound, std::move(object)};
}

}  // namespace services
