// What a notification carries to its observers: nothing, a number, or one value of any other copyable type.
// Reading it as something it is not gives null or the fall-back.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class Notification {
public:
    Notification() = default;

    // Integers, flags and enumerators of every width travel as one kind of number, and all texts as std::string.
    template <class Value>
    Notification(const Value& value) {
        if constexpr (kIsNumber<Value>) {
            m_value = static_cast<int64_t>(value);
        } else if constexpr (std::is_convertible_v<Value, std::string_view>) {
            m_value = std::string(value);
        } else {
            m_value = value;
        }
    }

    bool empty() const { return !m_value.has_value(); }

    // `number()`, `number<bool>()`, `number<PropType>()`.
    template <class Number = int>
    Number number(Number fallback = {}) const {
        const auto* value = std::any_cast<int64_t>(&m_value);
        return value ? static_cast<Number>(*value) : fallback;
    }

    std::string text() const {
        const auto* value = as<std::string>();
        return value ? *value : std::string();
    }

    // A record or a point, posted as exactly this type.
    template <class Value>
    const Value* as() const {
        static_assert(!kIsNumber<Value>, "read numbers with number()");
        return std::any_cast<Value>(&m_value);
    }

    // An object that was posted as a pointer of exactly this type.
    template <class Class>
    Class* pointer() const {
        const auto* value = as<Class*>();
        return value ? *value : nullptr;
    }

private:
    template <class Value>
    static constexpr bool kIsNumber = std::is_integral_v<Value> || std::is_enum_v<Value>;

    std::any m_value;
};
