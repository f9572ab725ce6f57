// The record of a lobby or game message: a checked view of bytes that the sender owns.
// Messages are delivered synchronously, so a temporary may be sent; a receiver copies what it wants to keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

class Payload {
public:
    // A message without a record.
    Payload() = default;

    // Raw bytes, which only a plain record of exactly this size can be read from.
    Payload(const void* bytes, size_t size) : m_bytes(bytes), m_size(bytes ? size : 0) {}

    // A packed record, or an ordinary struct that holds text. Bare numbers are left out, since `send(id, seat)` would
    // take the seat for a record: send those with `Payload::of`.
    template <class Record>
    requires std::is_class_v<Record> Payload(const Record& record) : Payload(of(record)) {}

    template <class Value>
    static Payload of(const Value& value) {
        Payload payload(&value, sizeof(Value));
        if (!std::is_trivially_copyable_v<Value>) payload.m_objectType = &typeid(Value);
        return payload;
    }

    // The record, or null when the size is wrong. A struct that holds text can only be read as its own type.
    template <class Record>
    const Record* as() const {
        const bool typeFits = m_objectType ? *m_objectType == typeid(Record) : std::is_trivially_copyable_v<Record>;
        const bool aligned = reinterpret_cast<uintptr_t>(m_bytes) % alignof(Record) == 0;
        return m_size == sizeof(Record) && typeFits && aligned ? static_cast<const Record*>(m_bytes) : nullptr;
    }

    const void* data() const { return m_bytes; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    const void* m_bytes = nullptr;
    size_t m_size = 0;
    const std::type_info* m_objectType = nullptr;  // Set for a record that is more than its bytes.
};
