// Signatures that guard a value in memory between two changes. They are made afresh at every start, so they say
// nothing about a save file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The salted digest of a value's text.
std::string signatureOf(std::string_view text);

// A number that refuses to change once something else has written to it.
struct SignedNumber {
    int32_t value = 0;
    std::string signature;

    std::string currentSignature() const;
    void sign() { signature = currentSignature(); }
    bool intact() const { return signature == currentSignature(); }

    // Takes the new value and signs it, or posts "SIGNERROR" and answers false.
    bool changeTo(int64_t newValue);
};
