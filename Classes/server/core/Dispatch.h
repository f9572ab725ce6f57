// Hands a request's record to its handler, or refuses the request when the record has the wrong size.
#pragma once

#include <cstddef>
#include <cstring>

#include "foundation/lobby/Payload.h"
#include "server/protocol/GameRecords.h"

namespace FishSpace {

template <class Handler, class Record>
bool dispatch(Payload data, Handler& handler, bool (Handler::*method)(const Record&)) {
    const auto* record = data.as<Record>();
    return record && (handler.*method)(*record);
}

// The same for an impact record, which comes whole or cut off after its last fish.
template <class Record, class Handle>
bool dispatchImpact(Payload data, Handle handle) {
    constexpr size_t kHeaderSize = offsetof(Record, fish);
    if (data.size() < kHeaderSize || data.size() > sizeof(Record)) return false;
    Record record;
    std::memcpy(static_cast<void*>(&record), data.data(), data.size());
    const bool sizeFits = data.size() == sizeof(Record) || data.size() == kHeaderSize + record.count * sizeof(FishInfo);
    return sizeFits && record.count <= kMaxFishPerRecord && handle(record);
}

}  // namespace FishSpace
