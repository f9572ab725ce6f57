// One period of the activity calendar, written "2027.2.1-2027.2.9": from local midnight of its first day to the end
// of its last. A text of any other form is a range that contains no time.
#pragma once

#include <cstdint>
#include <string>

class DateRange {
public:
    DateRange() = default;
    explicit DateRange(std::string text);

    // The range of the local days on which the two times fall.
    static DateRange ofDays(int64_t first, int64_t last);

    const std::string& text() const { return m_text; }

    // The first day as "2027-2-1".
    const std::string& firstDay() const { return m_firstDay; }

    // The first second inside the range, and the first one after it.
    int64_t begin() const { return m_begin; }
    int64_t end() const { return m_end; }

    bool contains(int64_t time) const { return time >= m_begin && time < m_end; }

    // 0 on the first day, negative before it.
    int dayNumber(int64_t time) const;

private:
    std::string m_text;
    std::string m_firstDay = "0-0-0";
    int64_t m_begin = 0;
    int64_t m_end = 0;
};
