// The record of a lobby or game message: a checked view of bytes that the sender owns.
// Messages are delivered synchronously, so a temporary may be sent; a receiver copies what it wants to keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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
        if constexpr (!std::is_trivially_copyable_v<Value>) {
            payload.m_objectType = &typeid(Value);
            payload.m_copy = [](const void* value) -> std::shared_ptr<const void> {
                return std::make_shared<const Value>(*static_cast<const Value*>(value));
            };
        }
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

    // A copy that owns its record, for a message delivered later than it was sent.
    class Kept;
    Kept keep() const;

private:
    const void* m_bytes = nullptr;
    size_t m_size = 0;
    const std::type_info* m_objectType = nullptr;                  // Set for a record that is more than its bytes.
    std::shared_ptr<const void> (*m_copy)(const void*) = nullptr;  // Copies such a record.
};

class Payload::Kept {
public:
    Kept() = default;
    explicit Kept(const Payload& payload);
    // Valid while this lives.
    Payload view() const;

private:
    std::shared_ptr<const void> m_record;
    Payload m_shape;  // The size and type of the record; its bytes are those of m_record.
};

inline Payload::Kept::Kept(const Payload& payload) : m_shape(payload) {
    if (payload.empty()) return;
    if (payload.m_copy) {
        m_record = payload.m_copy(payload.m_bytes);
        return;
    }
    // Plain bytes, aligned for any record.
    const size_t words = (payload.m_size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    std::shared_ptr<std::max_align_t[]> bytes(new std::max_align_t[words]);
    std::memcpy(bytes.get(), payload.m_bytes, payload.m_size);
    m_record = std::move(bytes);
}

inline Payload Payload::Kept::view() const {
    Payload payload = m_shape;
    payload.m_bytes = m_record.get();
    if (!m_record) payload.m_size = 0;
    return payload;
}

inline Payload::Kept Payload::keep() const {
    return Kept(*this);
}
