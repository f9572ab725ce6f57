// The MD5 digest of RFC 1321, which signs the saved scores and the HTTP token.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A digest in the making, for data that comes in pieces.
struct MD5_CTX {
    std::array<uint32_t, 4> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    uint64_t byteCount = 0;
    std::array<char, 64> block{};
};

void MD5Init(MD5_CTX& context);
void MD5Update(std::string_view data, MD5_CTX& context);
// The 16 raw bytes. The context starts afresh.
std::string MD5Final(MD5_CTX& context);

// The 16 raw bytes.
std::string md5_hex(std::string_view data);

// 32 upper-case hexadecimal digits.
std::string md5_str(std::string_view data);
