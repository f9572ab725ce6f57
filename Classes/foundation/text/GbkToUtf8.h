// Texts from files and servers may be GBK (its GB2312 range) or UTF-8; the screen takes UTF-8.
#pragma once

#include <string>
#include <string_view>

class GbkToUtf8 {
public:
    // UTF-8 passes through unchanged. A character that has no mapping becomes U+FFFD.
    static std::string ConvertGBKToUtf8(std::string_view text);

    // Whether the bytes have the shape of UTF-8 and are more than ASCII.
    static bool IsTextUTF8(std::string_view text);

    static size_t GetUtf8Length(std::string_view text) { return ConvertGBKToUtf8(text).size(); }
};
