// Fetches one file, blocking. The file takes its name only when all of it has arrived, so a failure leaves the old one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The name under which an address is stored: what lies between its last slash and its query.
// Empty when that is no name for a file.
std::string storedNameOf(std::string_view address);

enum class FetchResult {
    Fetched,
    NotOffered,   // The service has no such file, as is usual while the packaged one is current.
    Unreachable,  // The service does not answer.
    Failed,
};

// Why what came for a file may not take the place of the packaged one; empty when it may. Configuration and notices
// (.ini, .conf and .txt, packed or not) must be text, a configuration must parse (ConfigText) and hold every section
// and key of the packaged file, when there is one: an answer gone wrong, such as a login page, rubbish or a cut file,
// must not become the game's configuration. Other kinds are taken as they come.
std::string unfitBecause(std::string_view name, std::string_view data,
                         std::optional<std::string_view> packaged = std::nullopt);
bool isFitToKeep(std::string_view name, std::string_view data);

// `folder` ends with a slash and is made when missing. Only a 2xx answer counts, and only what is fit to keep; a
// redirect is not followed.
FetchResult fetchFile(const std::string& address, const std::string& folder);
