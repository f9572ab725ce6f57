// One line of a table in Art/levels: words apart by blanks, read from left to right. "#" starts a comment.
// A word that is missing or of the wrong kind becomes a problem that names the line, and reads as something harmless.
#pragma once

#include "bake/core/Job.h"
#include "bake/levels/Route.h"

namespace bake {

class Row {
public:
    static std::vector<Row> readAll(const Job& job, const std::string& fileName);

    bool atEnd() const { return m_next == m_words.size(); }
    std::string word();
    double number();
    double positive();
    int count() { return static_cast<int>(std::ceil(positive())); }
    // "x,y".
    Spot spot();

    // The rest of the line.
    std::vector<int> integers();
    Route spots(size_t atLeast);

    void fail(const std::string& what) const { m_problems->add(m_where, what); }

private:
    double numberIn(std::string_view text) const;

    std::vector<std::string> m_words;
    size_t m_next = 0;
    std::string m_where;
    Problems* m_problems = nullptr;
};

}  // namespace bake
