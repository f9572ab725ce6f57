// One section of a scanned ini file, read into fields by their type.
#pragma once

#include <concepts>

#include "foundation/config/ReadIni_QX_Helper.h"

class IniSection {
public:
    IniSection(const ReadIni_QX_Helper& ini, std::string name) : m_ini(ini), m_name(std::move(name)) {}

    template <std::integral Number>
    void read(std::string_view key, Number& field) const {
        field = static_cast<Number>(m_ini.readLongLong(key, m_name));
    }

    // The file holds hundredths.
    void read(std::string_view key, float& field) const { field = m_ini.readFloat(key, m_name); }

    void read(std::string_view key, std::string& field) const { field = m_ini.GetValueStr(key, m_name); }

    // One key with comma-separated numbers.
    template <size_t Count>
    void read(std::string_view key, std::array<int32_t, Count>& field) const {
        field = m_ini.readList<Count>(key, m_name);
    }

    // One key per entry: PREFIX0, PREFIX1 and so on. The entries after `lastKey` repeat it.
    template <class Entry, size_t Count>
    void readNumbered(const std::string& prefix, std::array<Entry, Count>& field, size_t lastKey = Count) const {
        for (size_t index = 0; index < Count; ++index) {
            read(prefix + std::to_string(std::min(index, lastKey)), field[index]);
        }
    }

private:
    const ReadIni_QX_Helper& m_ini;
    std::string m_name;
};
