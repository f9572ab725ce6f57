/*
 * Reads text data files line by line and turns their bracketed or comma-separated fields into
 * numbers. Missing or unreadable values fall back to a default instead of stopping the load.
 */
#include "server/sim/DataFile.h"

#include <charconv>
#include <cmath>

#include "engine/core/Content.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/text/TextUtils.h"

namespace FishSpace {

std::optional<DataFields> DataFields::of(std::string_view line, char opener, std::string_view separators) {
    if (!line.starts_with(opener)) return std::nullopt;
    DataFields fields;
    // Takes what lies between the opener and the first closing bracket: "{1,2,3}" gives "1,2,3".
    // Without a closing bracket the rest of the line is used.
    fields.m_fields = splitText(line.substr(1, line.find_first_of(")}") - 1), separators);
    return fields;
}

int DataFields::integer(size_t index, int whenMissing) const {
    return index < m_fields.size() ? static_cast<int>(leadingNumber(m_fields[index])) : whenMissing;
}

double DataFields::real(size_t index) const {
    if (index >= m_fields.size()) return 0;
    const std::string_view text = trimBlanks(m_fields[index]);
    double number = 0;
    // Does not skip leading blanks, hence the trim. On failure the number stays 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    // The parser also accepts "inf" and "nan", which become 0 here.
    return std::isfinite(number) ? number : 0;
}

std::vector<int> integersIn(std::string_view text) {
    std::vector<int> numbers;
    for (std::string_view piece : splitText(trimBlanks(text), ",")) {
        numbers.push_back(static_cast<int>(leadingNumber(piece)));
    }
    return numbers;
}

void readDataFiles(const std::string& listName, const DataFileParser& parse) {
    ReadIni_QX_Helper reader;
    reader.ReadDirectFile(listName);
    while (reader.GetNextFileBuffer()) {
        std::vector<std::string> lines;
        while (std::optional<std::string> line = reader.GetNextLine()) lines.push_back(std::move(*line));
        // An empty file never reaches the parser. A broken one is reported and the next is still
        // read.
        if (lines.empty() || !parse(reader.GetFileID(), lines)) {
            engine::reportBroken(reader.currentFileName(), "it holds nothing usable");
        }
    }
}

}  // namespace FishSpace
