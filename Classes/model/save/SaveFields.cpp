#include "model/save/SaveFields.h"

#include <json/json.h>

SaveFields SaveFields::at(Json::Value* node) const {
    SaveFields fields = *this;
    fields.m_node = node;
    return fields;
}

SaveFields SaveFields::member(std::string_view key) {
    const std::string name(key);
    if (reading()) {
        if (m_node && !m_node->isNull() && !m_node->isObject()) noteDamage();
        if (!(m_node && m_node->isObject() && m_node->isMember(name))) return at(nullptr);
    }
    return at(&(*m_node)[name]);
}

SaveFields SaveFields::element(unsigned index) {
    if (reading() && index >= arrayLength()) return at(nullptr);
    return at(&(*m_node)[index]);
}

std::string SaveFields::numberedKey(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

bool SaveFields::beginArray() {
    if (!reading()) *m_node = Json::Value(Json::arrayValue);
    if (m_node && !m_node->isNull() && !m_node->isArray()) noteDamage();
    return m_node && m_node->isArray();
}

unsigned SaveFields::arrayLength() const {
    return m_node->size();
}

// A null where a value belongs is damage: the writer never writes one for a bool, a number or a text.
void SaveFields::plain(bool& value) {
    if (!reading()) {
        *m_node = value;
    } else if (!m_node) {
    } else if (!m_node->isBool() && !m_node->isIntegral()) {
        noteDamage();
    } else if (loading()) {
        value = m_node->asBool();
    }
}

void SaveFields::plain(std::string& value) {
    if (!reading()) {
        *m_node = value;
    } else if (!m_node) {
    } else if (!m_node->isString()) {
        noteDamage();
    } else if (loading()) {
        value = m_node->asString();
    }
}

int64_t SaveFields::integer(int64_t value, SaveRange range) {
    if (!reading()) {
        *m_node = Json::Int64{value};
        return value;
    }
    if (!m_node) return value;
    // A flag stored where a number belongs is damage too: an order's state of `true` is no state.
    if (m_node->isInt64()) {
        const int64_t stored = m_node->asInt64();
        if (stored >= range.low && stored <= range.high) return loading() ? stored : value;
    }
    noteDamage();
    return value;
}

double SaveFields::real(double value, SaveRange range) {
    if (!reading()) {
        *m_node = value;
        return value;
    }
    // The writer writes a number that is not one as null.
    if (!m_node || m_node->isNull()) return value;
    if (m_node->isNumeric()) {
        const double stored = m_node->asDouble();
        if (stored >= static_cast<double>(range.low) && stored <= static_cast<double>(range.high))
            return loading() ? stored : value;
    }
    noteDamage();
    return value;
}
