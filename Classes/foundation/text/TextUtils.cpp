/*
 * Trimming and splitting return views into the caller's text, so that text must outlive the
 * results; the replacing and hexadecimal functions build new strings. Both UTF-8 splitting and
 * hexadecimal decoding accept any bytes: the first still cuts them into pieces, the second reports
 * bad digits as nullopt.
 */
#include "foundation/text/TextUtils.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>

#include "foundation/text/Digits.h"

namespace {

std::string_view trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    // Text made only of these characters ends here; substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    return trim(text, " \t\r\n");
}

std::string_view DeleteSpaceString(std::string_view text) {
    return trim(text, " ");
}

std::string_view DeleteEnterString(std::string_view text) {
    // Without a line end the search gives npos, and the whole text is returned.
    return text.substr(0, text.find_first_of("\r\n"));
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ReplaceStringGap(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::vector<std::string_view> splitText(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    // Starting at a non-separator skips empty pieces: "|a||b|" gives "a" and "b". After the last
    // piece `end` may be npos, from which the next search finds nothing, and the loop ends.
    for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

int64_t leadingNumber(std::string_view text) {
    // The copy supplies the closing zero that strtoll needs and a view may lack. Numbers out of
    // range stop at the 64-bit limits.
    return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

std::string CharArrayToHexString(std::string_view bytes) {
    std::string text;
    // Unsigned, so that the shift gives 0 to 15 for bytes from 0x80 up too.
    for (const unsigned char byte : bytes) {
        for (const int digit : {byte >> 4, byte & 0xF}) text += static_cast<char>(hex2str(digit));
    }
    return text;
}

std::optional<std::string> HexStringToCharArray(std::string_view text) {
    // An odd length would make the last pair read past the end. Empty text passes and gives empty
    // bytes.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t index = 0; index < text.size(); index += 2) {
        const char* pair = text.data() + index;
        uint8_t byte = 0;
        // Both digits must be consumed: "4G" stops after the 4 and is refused.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::vector<std::string_view> splitUtf8(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        // ASCII has no leading ones and counts as 1; a stray continuation byte becomes a piece of
        // its own.
        const int length = std::max(1, std::countl_one(static_cast<unsigned char>(text.front())));
        characters.push_back(text.substr(0, length));
        // The piece's real size is removed, since a sequence cut off at the end is shorter than
        // its first byte says.
        text.remove_prefix(characters.back().size());
    }
    return characters;
}
