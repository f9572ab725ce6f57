// The number of a text or a sound, given as a named id or computed (the first id of a run plus an index).
#pragma once

#include <type_traits>

struct ContentId {
    template <class Id>
    requires std::is_integral_v<Id> || std::is_enum_v<Id>
    constexpr ContentId(Id id) : number(static_cast<int>(id)) {}

    int number;
};
