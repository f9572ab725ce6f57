// A running 64-bit FNV-1a hash of everything that a baked thing is made from.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace bake {

class Hash {
public:
    Hash& add(std::string_view bytes) {
        for (unsigned char byte : bytes) mix(byte);
        mix(bytes.size());
        return *this;
    }

    std::string text() const {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(m_value));
        return digits;
    }

private:
    void mix(uint64_t value) { m_value = (m_value ^ value) * 0x100000001b3; }

    uint64_t m_value = 0xcbf29ce484222325;
};

}  // namespace bake
