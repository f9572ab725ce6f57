/*
 * Splits a scenario's line into words and finds the step that its first words name. StepKind's
 * constructor fills one shared table, find walks it, and the words left over become the step's
 * arguments.
 */
#include "driver/Step.h"

#include <cstdlib>
#include <map>
#include <utility>

namespace {

// In falling order, which puts a phrase before those that it starts with.
std::map<std::string, StepKind::Play, std::greater<>>& kinds() {
    // Built on first use, since StepKind constants in other source files may register before this
    // file's own statics exist.
    static std::map<std::string, StepKind::Play, std::greater<>> all;
    return all;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

}  // namespace

void require(bool condition, const std::string& otherwise) {
    if (!condition) throw StepFailure(otherwise);
}

Words::Words(std::string_view line) : m_left(trimmed(line)) {}

std::string Words::word() {
    require(!empty(), "the step needs more words");
    const bool quoted = m_left[0] == '"';
    // For "a b" c with its quotes, end is 4, the word is a b and c is left. Without a closing
    // quote, the word runs to the line's end.
    const size_t end = std::min(m_left.find(quoted ? '"' : ' ', 1), m_left.size());
    const std::string taken = m_left.substr(quoted, end - quoted);
    m_left = trimmed(m_left.substr(std::min(end + 1, m_left.size())));
    return taken;
}

double Words::number() {
    const std::string text = word();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    require(!text.empty() && *end == '\0', "\"" + text + "\" is no number");
    return value;
}

std::string Words::rest() {
    return m_left.starts_with('"') ? word() : std::exchange(m_left, "");
}

bool Words::take(std::string_view phrase) {
    // The space keeps "wait" from matching the start of "waiting"; a phrase that is the whole line
    // needs none.
    if (m_left != phrase && !m_left.starts_with(std::string(phrase) + ' ')) return false;
    m_left = trimmed(m_left.substr(phrase.size()));
    return true;
}

StepKind::StepKind(std::string phrase, Play play) {
    kinds().emplace(std::move(phrase), std::move(play));
}

const StepKind::Play* StepKind::find(Words& words) {
    for (const auto& [phrase, play] : kinds()) {
        if (words.take(phrase)) return &play;
    }
    return nullptr;
}
