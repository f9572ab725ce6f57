/*
 * Splits a table's lines into words and hands them out one by one, converted as asked. Every read
 * goes through word, which moves m_next on, so callers must ask in column order. Faults go to the
 * job's problems and reading goes on, with 1 in place of what is missing.
 */
#include "bake/levels/Row.h"

#include <charconv>
#include <sstream>

namespace bake {

std::vector<Row> Row::readAll(const Job& job, const std::string& fileName) {
    const Path path = job.art() / "levels" / fileName;
    std::istringstream text(readFile(path).value_or(""));
    std::vector<Row> rows;
    int lineNumber = 0;
    for (std::string line; std::getline(text, line);) {
        Row row;
        row.m_where = job.nameOf(path) + ':' + std::to_string(++lineNumber);
        row.m_problems = &job.problems;
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string word; words >> word;) row.m_words.push_back(word);
        // Blank and comment lines are dropped only after being counted, so reported line numbers
        // match the file.
        if (!row.atEnd()) rows.push_back(std::move(row));
    }
    if (rows.empty()) job.problems.add(job.nameOf(path), "is missing or empty");
    return rows;
}

std::string Row::word() {
    if (!atEnd()) return m_words[m_next++];
    fail("the line is too short");
    return "1";
}

double Row::numberIn(std::string_view text) const {
    double value = 1;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // The parser stops at the first character it cannot use: "12x" is reported and reads as 12,
    // "x" as 1.
    if (error != std::errc() || end != text.end()) fail('"' + std::string(text) + "\" is not a number");
    return value;
}

double Row::number() {
    return numberIn(word());
}

double Row::positive() {
    const double value = number();
    if (value > 0) return value;
    fail("a number that must be above 0 is not");
    return 1;
}

Spot Row::spot() {
    const std::string text = word();
    const size_t comma = text.find(',');
    // Without a comma the empty text is reported and y becomes 1.
    return {numberIn(text.substr(0, comma)), numberIn(comma == text.npos ? "" : text.substr(comma + 1))};
}

std::vector<int> Row::integers() {
    std::vector<int> numbers;
    while (!atEnd()) numbers.push_back(static_cast<int>(number()));
    return numbers;
}

Route Row::spots(size_t atLeast) {
    Route route;
    while (!atEnd() || route.size() < atLeast) route.push_back(spot());
    return route;
}

}  // namespace bake
