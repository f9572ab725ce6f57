// One line of a scenario, and the table of what its words can mean. A file of steps adds its own:
//     const StepKind kWait("wait", [](Driver& driver, Words& words) { driver.wait(words.number()); });
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class Driver;

struct StepFailure : std::runtime_error {
    using runtime_error::runtime_error;
};

// Throws a StepFailure unless the condition holds.
void require(bool condition, const std::string& otherwise);

// What is left of a line, taken word by word. A word may be "in quotes". Taking what is not there fails the step.
class Words {
public:
    explicit Words(std::string_view line);

    bool empty() const { return m_left.empty(); }
    std::string word();
    double number();
    double number(double fallback) { return empty() ? fallback : number(); }
    int64_t integer() { return static_cast<int64_t>(number()); }
    std::string rest();
    // Takes these words if they come next.
    bool take(std::string_view phrase);

private:
    std::string m_left;
};

class StepKind {
public:
    using Play = std::function<void(Driver&, Words&)>;

    // A phrase that starts with "given" is played before the game is launched.
    StepKind(std::string phrase, Play play);

    // The kind with the longest phrase that the words start with, which is then taken. Null when there is none.
    static const Play* find(Words& words);
};
