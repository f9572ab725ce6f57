// The MD5 digest of RFC 1321, which signs the saved scores and the HTTP token.
#pragma once

#include <string>
#include <string_view>

// The 16 raw bytes.
std::string md5_hex(std::string_view data);

// 32 upper-case hexadecimal digits.
std::string md5_str(std::string_view data);
