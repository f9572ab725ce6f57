// Fetches one file, blocking. The file takes its name only when all of it has arrived, so a failure leaves the old one.
#pragma once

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

// Whether what came for a file may take the place of the packaged one. Configuration and notices (.ini, .conf and .txt,
// packed or not) must be text, and an ini file must have a section: an answer gone wrong, such as a login page or
// rubbish, must not become the game's configuration. Other kinds are taken as they come.
bool isFitToKeep(std::string_view name, std::string_view data);

// `folder` ends with a slash and is made when missing. Only a 2xx answer counts, and only what is fit to keep; a
// redirect is not followed.
FetchResult fetchFile(const std::string& address, const std::string& folder);
