/*
 * Decides once for the whole text: if IsTextUTF8 accepts it, it is copied; otherwise it is
 * converted byte by byte. Bytes below 0xA1 go through appendLatin1, and any other byte is paired
 * with its successor and looked up in Gb2312Table. Plain ASCII takes the second path and comes out
 * the same.
 */
#include "foundation/text/GbkToUtf8.h"

#include <iconv.h>

#include <bit>
#include <cstdint>

namespace {

constexpr uint8_t kFirstLeadByte = 0xA1;
constexpr uint8_t kLastLeadByte = 0xF7;
constexpr int kLongestSequence = 6;
constexpr std::string_view kReplacement = "\uFFFD";

// The system's GBK mapping, asked for one character of the GB2312 range at a time.
class Gb2312Table {
public:
    Gb2312Table() = default;
    // The object owns the converter; a copy would close it a second time.
    Gb2312Table(const Gb2312Table&) = delete;
    Gb2312Table& operator=(const Gb2312Table&) = delete;
    ~Gb2312Table() {
        if (isOpen()) iconv_close(m_converter);
    }

    // The top bit of the second byte does not matter.
    std::string character(uint8_t lead, uint8_t second) const {
        second |= 0x80;
        if (lead == 0xA1 && second == 0xAC) return "\u2225";  // The one cell on which the mappings disagree.
        char input[] = {static_cast<char>(lead), static_cast<char>(second)};
        // Room for the longest UTF-8 sequence of one character.
        char output[4];
        char *from = input, *to = output;
        size_t unread = sizeof input, room = sizeof output;
        const bool inRange = lead <= kLastLeadByte && second >= 0xA1 && second <= 0xFE;
        // The order matters: a converter that failed to open never reaches iconv. A positive
        // result means an inexact conversion and is refused like an error.
        if (!inRange || !isOpen() || iconv(m_converter, &from, &unread, &to, &room) != 0) {
            return std::string(kReplacement);
        }
        return {output, to};
    }

private:
    bool isOpen() const { return reinterpret_cast<intptr_t>(m_converter) != -1; }

    iconv_t m_converter = iconv_open("UTF-8", "GBK");
};

void appendLatin1(std::string& text, uint8_t byte) {
    // 0x85 becomes 0xC2 0x85: the top two bits go into the first byte, the low six into the
    // second.
    if (byte >= 0x80) text += static_cast<char>(0xC0 | byte >> 6);
    text += static_cast<char>(byte >= 0x80 ? 0x80 | (byte & 0x3F) : byte);
}

}  // namespace

std::string GbkToUtf8::ConvertGBKToUtf8(std::string_view text) {
    if (IsTextUTF8(text)) return std::string(text);

    // One converter per thread, since a converter holds conversion state and must not be used by
    // two threads at once.
    static thread_local const Gb2312Table table;
    std::string converted;
    for (size_t index = 0; index < text.size(); ++index) {
        const uint8_t byte = text[index];
        if (byte < kFirstLeadByte) {
            // A lead byte at the very end has no partner and is dropped.
            appendLatin1(converted, byte);
        } else if (++index < text.size()) {
            converted += table.character(byte, text[index]);
        }
    }
    return converted;
}

bool GbkToUtf8::IsTextUTF8(std::string_view text) {
    int pending = 0;
    bool beyondAscii = false;
    for (const uint8_t byte : text) {
        // The leading ones give the sequence's length: 0xE4 has three, so two continuation bytes
        // must follow. A continuation byte has exactly one.
        const int leadingOnes = std::countl_one(byte);
        const bool continuation = leadingOnes == 1;
        if (continuation != (pending > 0) || leadingOnes > kLongestSequence) return false;
        if (continuation) {
            --pending;
        } else if (leadingOnes > 0) {
            pending = leadingOnes - 1;
            beyondAscii = true;
        }
    }
    // A sequence cut off at the end also fails.
    return pending == 0 && beyondAscii;
}
