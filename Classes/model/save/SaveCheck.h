// A check of the records that hold value, kept beside them in their own file: a flipped bit, a cut record or a removed
// one no longer matches, so the file reads as damaged and its previous generation is read instead. It guards against
// accidents of the disk, of a copy or of a half-done repair, not against a player who edits the file on purpose: the
// key and the sum are no secret.
#pragma once

#include <string>
#include <string_view>

namespace Json {
class Value;
}

class SaveCheck {
public:
    static constexpr std::string_view kKey = "m_checksum";

    // The check of a text: 16 hexadecimal digits.
    static std::string of(std::string_view text);

    // Adds the key over the object's other members as they are now.
    static void add(Json::Value& root);
    // Takes the key out of the object; whether the rest matches it. An object without the key, as the builds before
    // the check wrote them, is taken as it stands and gets one at its next write.
    static bool holds(Json::Value& root);
};
