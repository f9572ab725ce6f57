/*
 * Replaces each {expression} in a text with its value. Parsing and evaluation are one pass: the
 * methods from `comparison` down to `operand` each handle one level of precedence and consume
 * `m_rest` from the front. Values are numbers or text, and text becomes a number only where an
 * operation needs one. After a fault the first message is kept and the rest of that expression is
 * dropped, so a result still comes back and callers must look at the error string.
 */
#include "bake/pictures/Template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

namespace bake {

namespace {

using Value = std::variant<double, std::string>;
using Numbers = std::vector<double>;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// From 0 up to 1, and always the same for the same arguments.
double noise(const Numbers& seeds) {
    uint64_t state = 0;
    for (double seed : seeds) {
        // Seeds count to a thousandth, so 1 and 1.0001 give the same result. The state carries
        // over from seed to seed, which makes their order matter.
        state += static_cast<uint64_t>(std::llround(seed * 1000)) + 0x9e3779b97f4a7c15;
        state = (state ^ state >> 30) * 0xbf58476d1ce4e5b9;
        state = (state ^ state >> 27) * 0x94d049bb133111eb;
        state ^= state >> 31;
    }
    // A double holds 53 bits exactly, so the result can't round up to 1.
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
}

struct Function {
    std::string_view name;
    // `call` checks this before `apply` reads its arguments by index. Further arguments count for
    // min, max and rand, and are ignored by the others.
    size_t fewestArguments;
    double (*apply)(const Numbers&);
};

// Angles are in degrees. std::clamp is undefined when the bounds are swapped; here the upper one
// wins, so clamp(5, 8, 3) is 3.
constexpr Function kFunctions[] = {
    {"sin", 1, [](const Numbers& a) { return std::sin(a[0] * kRadiansPerDegree); }},
    {"cos", 1, [](const Numbers& a) { return std::cos(a[0] * kRadiansPerDegree); }},
    {"abs", 1, [](const Numbers& a) { return std::abs(a[0]); }},
    {"sqrt", 1, [](const Numbers& a) { return std::sqrt(a[0]); }},
    {"floor", 1, [](const Numbers& a) { return std::floor(a[0]); }},
    {"round", 1, [](const Numbers& a) { return std::round(a[0]); }},
    {"pow", 2, [](const Numbers& a) { return std::pow(a[0], a[1]); }},
    {"min", 2, [](const Numbers& a) { return std::ranges::min(a); }},
    {"max", 2, [](const Numbers& a) { return std::ranges::max(a); }},
    {"clamp", 3, [](const Numbers& a) { return std::min(std::max(a[0], a[1]), a[2]); }},
    {"lerp", 3, [](const Numbers& a) { return std::lerp(a[0], a[1], a[2]); }},
    {"rand", 1, noise},
};

std::string textOf(const Value& value) {
    const auto* number = std::get_if<double>(&value);
    return number ? numberText(*number) : std::get<std::string>(value);
}

// Evaluates by recursive descent.
class Expression {
public:
    Expression(std::string_view text, const Parameters& parameters, std::string& error)
        : m_whole(text), m_rest(text), m_parameters(parameters), m_error(error) {}

    std::string evaluate() {
        const Value value = comparison();
        skipSpaces();
        // A comparison can't be chained: "1 < 2 < 3" stops here at the second sign.
        if (!m_rest.empty()) fail("unexpected \"" + std::string(m_rest) + "\"");
        return textOf(value);
    }

private:
    Value comparison() {
        const Value left = sum();
        // Equality goes by text, with numbers rounded to thousandths, so 0.1 + 0.2 == 0.3 holds. A
        // parameter "1.0" stays text and differs from the literal 1.
        if (take("==")) return double(textOf(left) == textOf(sum()));
        if (take("!=")) return double(textOf(left) != textOf(sum()));
        // The two-character signs come before > and <, which would otherwise match and leave the
        // "=" behind.
        if (take(">=")) return double(number(left) >= number(sum()));
        if (take("<=")) return double(number(left) <= number(sum()));
        if (take(">")) return double(number(left) > number(sum()));
        if (take("<")) return double(number(left) < number(sum()));
        return left;
    }

    Value sum() {
        // The loop groups from the left: 10 - 4 - 3 is 3. Without an operator the value passes
        // through unchanged, so an expression can yield text.
        for (Value left = product();;) {
            if (take("+")) {
                left = number(left) + number(product());
            } else if (take("-")) {
                left = number(left) - number(product());
            } else {
                return left;
            }
        }
    }

    Value product() {
        for (Value left = operand();;) {
            if (take("*")) {
                left = number(left) * number(operand());
            } else if (take("/")) {
                left = number(left) / number(operand());
            } else if (take("%")) {
                left = std::fmod(number(left), number(operand()));
            } else {
                return left;
            }
        }
    }

    Value operand() {
        // Binds tighter than the other operators: -2 * 3 is (-2) * 3.
        if (take("-")) return -number(operand());
        if (take("(")) {
            const Value inner = comparison();
            expect(")");
            return inner;
        }
        if (take("'")) {
            // Spaces inside the quotes are kept, and the text can't contain a quote itself.
            const std::string text(takeWhile([](unsigned char c) { return c != '\''; }));
            expect("'");
            return text;
        }
        const std::string_view word =
            takeWhile([](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
        if (word.empty()) return fail("a value is missing");
        if (std::isdigit(word[0]) || word[0] == '.') return number(std::string(word));
        if (take("(")) return call(word);
        const auto found = m_parameters.find(word);
        if (found == m_parameters.end()) return fail("no parameter \"" + std::string(word) + "\"");
        return found->second;
    }

    Value call(std::string_view name) {
        // All arguments are evaluated before the function is chosen, so a fault in the branch that
        // `if` doesn't take still counts.
        std::vector<Value> arguments{comparison()};
        while (take(",")) arguments.push_back(comparison());
        expect(")");
        if (name == "if" && arguments.size() == 3) return arguments[number(arguments[0]) != 0 ? 1 : 2];
        if (name == "mix" && arguments.size() == 3) return mix(arguments[0], arguments[1], number(arguments[2]));
        if (name == "pick" && arguments.size() > 1) {
            // The index drops its fraction and sign and wraps round: pick(4, 'a', 'b', 'c') takes
            // argument 1 + 4 % 3 = 2, which is 'b'.
            return arguments[1 + std::labs(static_cast<long>(number(arguments[0]))) % (arguments.size() - 1)];
        }
        const auto* function = std::ranges::find(kFunctions, name, &Function::name);
        if (function == std::end(kFunctions) || arguments.size() < function->fewestArguments) {
            return fail("no function \"" + std::string(name) + "\" with these arguments");
        }
        Numbers numbers;
        for (const Value& argument : arguments) numbers.push_back(number(argument));
        return function->apply(numbers);
    }

    Value mix(const Value& from, const Value& to, double share) {
        const unsigned first = colour(from), second = colour(to);
        unsigned mixed = 0;
        for (int shift : {16, 8, 0}) {
            // Black and white at 0.5 give 127.5 in each channel, rounded to 128, hence #808080.
            // Limiting the share keeps a channel from spilling into the next one's bits.
            mixed |= std::lround(std::lerp(first >> shift & 255, second >> shift & 255, std::clamp(share, 0.0, 1.0)))
                     << shift;
        }
        char text[16];
        std::snprintf(text, sizeof text, "#%06x", mixed);
        return text;
    }

    unsigned colour(const Value& value) {
        std::string text = textOf(value);
        // The short form doubles each digit: #fc0 becomes #ffcc00.
        if (text.size() == 4) text = {text[0], text[1], text[1], text[2], text[2], text[3], text[3]};
        if (text.size() != 7 || text[0] != '#') fail("\"" + text + "\" is not a colour such as #ffcc00");
        return text.empty() ? 0 : std::strtoul(text.c_str() + 1, nullptr, 16);
    }

    double number(const Value& value) {
        if (const auto* ready = std::get_if<double>(&value)) return *ready;
        const std::string& text = std::get<std::string>(value);
        double parsed = 0;
        // from_chars ignores the locale and accepts no leading space or plus sign. The check on
        // `end` refuses leftovers, as in "12px".
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (fault != std::errc() || end != text.data() + text.size()) fail("\"" + text + "\" is not a number");
        return parsed;
    }

    std::string_view takeWhile(bool (*wanted)(unsigned char)) {
        const std::string_view taken(m_rest.begin(), std::ranges::find_if_not(m_rest, wanted));
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    void skipSpaces() {
        takeWhile([](unsigned char c) { return c == ' '; });
    }

    bool take(std::string_view token) {
        skipSpaces();
        if (!m_rest.starts_with(token)) return false;
        m_rest.remove_prefix(token.size());
        return true;
    }

    void expect(const char* token) {
        if (!take(token)) fail(std::string("a ") + token + " is missing");
    }

    double fail(const std::string& what) {
        if (m_error.empty()) m_error = what + " in {" + std::string(m_whole) + "}";
        // With nothing left to read, each `take` fails, which ends the loops and the recursion.
        m_rest = {};
        return 0;
    }

    std::string_view m_whole;
    std::string_view m_rest;
    const Parameters& m_parameters;
    std::string& m_error;
};

}  // namespace

std::string fillTemplate(std::string_view text, const Parameters& parameters, std::string& error) {
    std::string result;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        // The first } ends the expression, even one inside quotes.
        const size_t close = text.find('}', open);
        if (close == text.npos) {
            if (error.empty()) error = "a } is missing in \"" + std::string(text) + "\"";
            break;
        }
        result += text.substr(0, open);
        // With x = 4, "translate({x * 2} 5)" becomes "translate(8 5)". A fault doesn't end the
        // loop, so later expressions are still filled.
        result += Expression(text.substr(open + 1, close - open - 1), parameters, error).evaluate();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

double timeOf(const Parameters& parameters) {
    const auto time = parameters.find("t");
    // A t that is missing or isn't a number counts as 0.
    return time == parameters.end() ? 0 : std::atof(time->second.c_str());
}

std::string numberText(double value) {
    char digits[32];
    // Rounding to thousandths hides floating-point noise: 0.1 + 0.2 gives "0.3", and 5.0 gives
    // "5". Fifteen digits with sign, point and exponent fit in the 32 characters.
    const double rounded = std::round(value * 1000) / 1000 + 0.0;  // Adding 0 turns -0 into 0.
    return {digits, std::to_chars(digits, std::end(digits), rounded, std::chars_format::general, 15).ptr};
}

// Replaces the three characters by references to their codes, such as 38 for the ampersand.
// Apostrophes stay, so an attribute value has to stand in double quotes.
std::string escapeXml(std::string_view text) {
    std::string result;
    for (size_t at = 0; (at = text.find_first_of("&<\"")) != text.npos; text.remove_prefix(at + 1)) {
        result += text.substr(0, at);
        result += "&#" + std::to_string(text[at]) + ';';
    }
    return result += text;
}

}  // namespace bake
