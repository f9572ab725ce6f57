// Base64 (RFC 4648), the form in which small records are kept among the user defaults.
#pragma once

#include <string>
#include <string_view>

// Encodes, with "=" padding.
std::string SaveData(std::string_view bytes);

// Decodes up to the first character that is not of the alphabet.
std::string ParseData(std::string_view text);
