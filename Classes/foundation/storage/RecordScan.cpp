/*
 * Splits the record once, in the constructor, into owned copies; every read then moves one shared
 * position forward, whatever type it returns.
 */
#include "foundation/storage/RecordScan.h"

#include "foundation/text/TextUtils.h"

RecordScan::RecordScan(std::string_view record) {
    for (const std::string_view field : splitText(record, "|")) m_fields.emplace_back(field);
}

int64_t RecordScan::strtokToLongLong() {
    return leadingNumber(strtokStr());
}

std::string RecordScan::strtokStr() {
    return atEnd() ? std::string() : m_fields[m_next++];
}
