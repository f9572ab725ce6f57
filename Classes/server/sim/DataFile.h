// The text files of tracks, scripts, formations and batches. A list file names them, each file's name begins with
// its id, and its items are lines of numbers in brackets.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FishSpace {

// The numbers of one line, such as "(3, 40, 1.5)". It points into the line.
class DataFields {
public:
    // Nothing unless the line begins with `opener`.
    static std::optional<DataFields> of(std::string_view line, char opener = '(', std::string_view separators = ",");

    int integer(size_t index, int whenMissing = 0) const;
    double real(size_t index) const;

private:
    std::vector<std::string_view> m_fields;
};

// The comma-separated integers of a text.
std::vector<int> integersIn(std::string_view text);

// Hands every listed file that has a line to `parse`, which says whether it could use it. The others are reported.
using DataFileParser = std::function<bool(int id, const std::vector<std::string>& lines)>;
void readDataFiles(const std::string& listName, const DataFileParser& parse);

}  // namespace FishSpace
