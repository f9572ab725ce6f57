#include "Services/core/BookingKey.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "Services/core/FileReplace.h"
#include "Services/core/JsonFile.h"
#include "Services/core/StateText.h"

namespace services {
namespace {

constexpr size_t kRandomBytes = 32;
constexpr std::string_view kDigits = "0123456789abcdef";

bool isKey(const std::string& text) {
    return text.size() == 2 * kRandomBytes &&
           std::ranges::all_of(text, [](char c) { return kDigits.find(c) != std::string_view::npos; });
}

std::string randomKey() {
    std::array<unsigned char, kRandomBytes> bytes;
    if (getrandom(bytes.data(), bytes.size(), 0) != std::ssize(bytes)) return "";
    std::string key;
    for (const unsigned char byte : bytes) key += {kDigits[byte >> 4], kDigits[byte & 15]};
    return key;
}

}  // namespace

std::string BookingKey::read(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & (S_IRWXG | S_IRWXO))) {
        return "";
    }
    // However large the file is, only a key's length and a line end are read.
    std::string text = readBounded(file, 4 * kRandomBytes).text;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return isKey(text) ? text : "";
}

std::string BookingKey::loadOrMake(const std::filesystem::path& file, std::string& refusal) {
    if (std::string key = read(file); !key.empty()) return key;
    // A key that is there and cannot be read is kept: a new one would lock out the host that books with it.
    if (const FileText text = readBounded(file, 4 * kRandomBytes); text.state == FileText::State::Unreadable) {
        refusal = std::string(UnreadableState(file, text.error).what()) + "; the booking key is left as it is";
        return "";
    }

    // A folder or anything else in the key's place would keep a new key from taking its name.
    if (struct stat status{}; lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) setAside(file);
    const std::string key = randomKey();
    if (key.empty() || !replaceFile(file, key)) {
        refusal = "cannot make the booking key " + file.string();
        return "";
    }
    return key;
}

bool BookingKey::matches(const std::string& key, const std::string& offered) {
    if (key.empty() || offered.size() != key.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < key.size(); ++i) difference |= key[i] ^ offered[i];
    return difference == 0;
}

}  // namespace services
