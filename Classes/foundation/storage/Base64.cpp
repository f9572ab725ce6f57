#include "foundation/storage/Base64.h"

#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string SaveData(std::string_view bytes) {
    std::string text;
    uint32_t bits = 0;
    int pending = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        for (pending += 8; pending >= 6; pending -= 6) text += kAlphabet[bits >> (pending - 6) & 0x3F];
    }
    if (pending > 0) text += kAlphabet[bits << (6 - pending) & 0x3F];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::string ParseData(std::string_view text) {
    std::string bytes;
    uint32_t bits = 0;
    int pending = 0;
    for (const char character : text) {
        const size_t digit = kAlphabet.find(character);
        if (digit == std::string_view::npos) break;
        bits = bits << 6 | digit;
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            bytes += static_cast<char>(bits >> pending);
        }
    }
    return bytes;
}
