// Small text functions: trimming, splitting, lenient numbers, hexadecimal and UTF-8 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Without leading and trailing spaces, tabs and line ends.
std::string_view trimBlanks(std::string_view text);

// Without leading and trailing spaces; tabs stay.
std::string_view DeleteSpaceString(std::string_view text);

// Up to the first line end.
std::string_view DeleteEnterString(std::string_view text);

std::string_view withoutByteOrderMark(std::string_view text);

// With every back-slash turned into a slash.
std::string ReplaceStringGap(std::string path);

// The non-empty pieces between any of the separators. They point into `text`.
std::vector<std::string_view> splitText(std::string_view text, std::string_view separators);

// The decimal number that the text begins with, after any blanks; 0 when there is none.
int64_t leadingNumber(std::string_view text);

// Two upper-case digits per byte, and back. Nothing when the text is not pairs of hexadecimal digits.
std::string CharArrayToHexString(std::string_view bytes);
std::optional<std::string> HexStringToCharArray(std::string_view text);

// The characters of a UTF-8 text, one sequence each. They point into `text`.
std::vector<std::string_view> splitUtf8(std::string_view text);
