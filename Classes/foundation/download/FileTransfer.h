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

// `folder` ends with a slash and is made when missing. Only a 2xx answer counts; a redirect is not followed.
FetchResult fetchFile(const std::string& address, const std::string& folder);
