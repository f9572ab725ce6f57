// The keys of a save file. One description serves every direction: while saving, each call writes the member under
// its key; while loading, it reads the key and leaves the member alone if the value is missing, of the wrong type,
// too large for the member or outside its range; while checking, it changes nothing and only notes whether any
// value present is of the wrong type or out of its range, which is damage of the file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace Json {
class Value;
}

// The values a stored number may take, both ends included. For a list, it holds for every element.
struct SaveRange {
    int64_t low = std::numeric_limits<int64_t>::min();
    int64_t high = std::numeric_limits<int64_t>::max();
};

inline constexpr SaveRange kNotNegative{0};
// A count, or an amount of coins, pearls, props or money: never negative, and small enough that a hundredfold of it,
// or a sum of many, still fits in 64 bits.
inline constexpr SaveRange kAmount{0, 1'000'000'000'000'000};

class SaveFields {
public:
    enum class Direction { Load, Save, Check };

    SaveFields(Json::Value& node, Direction direction, bool* damaged = nullptr)
        : m_node(&node), m_direction(direction), m_damaged(damaged) {}

    // Whether the members take the values read.
    bool loading() const { return m_direction == Direction::Load; }

    // A bool, integer, enum, float or string; a record with its own `void describe(SaveFields&)`; or an array or
    // vector of any of these.
    template <typename T>
    void operator()(std::string_view key, T& value, SaveRange range = {}) {
        member(key).transfer(value, range);
    }

    // One key for each element: "iSkillId0", "iSkillId1", ...
    template <typename List>
    void numbered(std::string_view prefix, List& values, SaveRange range = {}, int firstNumber = 0) {
        int number = firstNumber;
        for (auto& value : values) (*this)(numberedKey(prefix, number++), value, range);
    }

    // An array whose every element has a range of its own: `ranges` holds one for each.
    template <typename Value, size_t N>
    void eachWithin(std::string_view key, std::array<Value, N>& values, const std::array<SaveRange, N>& ranges) {
        member(key).forEach(values, [&ranges, index = size_t{0}](SaveFields& slot, Value& value) mutable {
            slot.transfer(value, ranges[index++]);
        });
    }

    // An array of objects with one key each: "key": [{"innerKey": 1}, {"innerKey": 2}].
    template <typename List>
    void wrapped(std::string_view key, std::string_view innerKey, List& values, SaveRange range = {}) {
        records(key, values, [&](SaveFields& row, auto& value) { row(innerKey, value, range); });
    }

    // An array of objects, each described by `describeRow(SaveFields&, Element&)`.
    template <typename List, typename Describe>
    void records(std::string_view key, List& values, Describe describeRow) {
        member(key).forEach(values, describeRow);
    }

    // For a file that is one array, not an object with keys.
    template <typename List>
    void wholeArray(List& values, SaveRange range = {}) {
        transfer(values, range);
    }

    // The fields of the object nested under `key`.
    SaveFields member(std::string_view key);

    static std::string numberedKey(std::string_view prefix, int number);

private:
    template <typename T>
    void transfer(T& value, SaveRange range) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            plain(value);
        } else if constexpr (std::is_enum_v<T>) {
            auto number = static_cast<std::underlying_type_t<T>>(value);
            transfer(number, range);
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            constexpr auto kHighest = std::min<uint64_t>(std::numeric_limits<T>::max(), SaveRange{}.high);
            const SaveRange fitting{std::max<int64_t>(range.low, std::numeric_limits<T>::min()),
                                    std::min<int64_t>(range.high, kHighest)};
            value = static_cast<T>(integer(static_cast<int64_t>(value), fitting));
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(real(value, range));
        } else if constexpr (requires { value.describe(*this); }) {
            value.describe(*this);
        } else {
            forEach(value, [range](SaveFields& slot, auto& element) { slot.transfer(element, range); });
        }
    }

    // A vector takes the stored length; an array keeps its own. A check reads into a copy.
    template <typename List, typename Visit>
    void forEach(List& values, Visit visit) {
        if (!beginArray()) return;
        if (m_direction == Direction::Check) {
            List copy = values;
            if constexpr (requires { copy.resize(0); }) copy.resize(arrayLength());
            visitEach(copy, visit);
            return;
        }
        if constexpr (requires { values.resize(0); }) {
            if (loading()) {
                values.clear();
                values.resize(arrayLength());
            }
        }
        visitEach(values, visit);
    }

    template <typename List, typename Visit>
    void visitEach(List& values, Visit visit) {
        unsigned index = 0;
        for (auto& value : values) {
            SaveFields slot = element(index++);
            visit(slot, value);
        }
    }

    bool reading() const { return m_direction != Direction::Save; }
    // A value is present and cannot be right.
    void noteDamage() const {
        if (m_damaged) *m_damaged = true;
    }

    SaveFields at(Json::Value* node) const;
    SaveFields element(unsigned index);
    bool beginArray();
    unsigned arrayLength() const;
    void plain(bool& value);
    void plain(std::string& value);
    int64_t integer(int64_t value, SaveRange range);
    double real(double value, SaveRange range);

    Json::Value* m_node;  // Null while reading something that the file does not hold.
    Direction m_direction;
    bool* m_damaged;
};
