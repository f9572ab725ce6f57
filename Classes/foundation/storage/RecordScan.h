// Stored records are fields joined by "|". `joinRecord` writes one and `RecordScan` reads it field by field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Empty fields are skipped. Past the last field, numbers read as 0 and texts as empty.
class RecordScan {
public:
    explicit RecordScan(std::string_view record);

    size_t fieldCount() const { return m_fields.size(); }
    bool atEnd() const { return m_next == m_fields.size(); }

    int32_t strtokToInt() { return static_cast<int32_t>(strtokToLongLong()); }
    int64_t strtokToLong() { return strtokToLongLong(); }
    int64_t strtokToLongLong();
    std::string strtokStr();

private:
    std::vector<std::string> m_fields;
    size_t m_next = 0;
};

// Joins texts, integers, flags and enumerators: joinRecord(3, true, "a") is "3|1|a".
template <class... Fields>
std::string joinRecord(const Fields&... fields) {
    std::string record;
    const auto append = [&record]<class Field>(const Field& field) {
        if constexpr (std::is_convertible_v<Field, std::string_view>) {
            record += field;
        } else {
            static_assert(std::is_integral_v<Field> || std::is_enum_v<Field>);
            record += std::to_string(static_cast<int64_t>(field));
        }
        record += '|';
    };
    (append(fields), ...);
    record.pop_back();
    return record;
}
