// One line of a sound recipe: `KIND [NAME] KEY=VALUE ... [: STEP ...]`. A word that starts with "#" starts a comment.
// Whatever is wrong with it becomes a problem that names the line, and reads as something harmless.
#pragma once

#include <map>

#include "bake/audio/Sound.h"
#include "bake/core/Problems.h"

namespace bake {

class RecipeLine {
public:
    RecipeLine(const std::string& text, std::string where, Problems& problems);

    std::string kind;  // Empty for a blank line.
    std::string name;
    std::vector<std::string> steps;
    std::string words;  // All of it but the comment.

    // Each option is taken once; `finish` reports those that nobody took.
    double number(const std::string& key, double fallback);
    double positive(const std::string& key, double fallback);
    Glide glide(const std::string& key);
    void finish() const;

    double numberIn(std::string_view text) const;
    void fail(const std::string& what) const { m_problems.add(m_where, what); }

private:
    std::map<std::string, std::string> m_options;
    std::string m_where;
    Problems& m_problems;
};

std::vector<std::string> splitAt(char separator, const std::string& text);

}  // namespace bake
