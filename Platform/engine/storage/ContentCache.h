// JSON content files, each read and digested once.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Content.h"
#include "engine/storage/Json.h"

namespace engine {

// Runs a reader that throws on malformed content; a failure is reported under the file's name and gives null.
template <typename Read>
auto readOrReport(std::string_view file, const Read& read) -> decltype(read()) {
    try {
        return read();
    } catch (const Json::Exception& fault) {
        reportBroken(file, fault.what());
        return nullptr;
    }
}

// The file as a Digest(name, json), which lives as long as the process. Null when it is missing or broken.
template <typename Digest>
const Digest* cachedContent(std::string_view file) {
    static auto* digests = new std::map<std::string, std::unique_ptr<Digest>, std::less<>>;
    if (const auto known = digests->find(file); known != digests->end()) return known->second.get();
    const auto json = readJsonContent(file);
    auto digest =
        json ? readOrReport(file, [&] { return std::make_unique<Digest>(std::string(file), *json); }) : nullptr;
    return digests->emplace(file, std::move(digest)).first->second.get();
}

}  // namespace engine
