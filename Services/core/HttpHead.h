// Reads a request's line and headers, strictly: what a lenient reader would take one way and another server the
// other (a repeated length, a folded line, a space before a colon, an unknown version, a NUL) is refused.
#pragma once

#include <string>
#include <string_view>

#include "Services/core/Routes.h"

namespace services {

inline constexpr int kStatusLengthRequired = 411;
inline constexpr int kStatusVersionNotSupported = 505;

struct HttpHead {
    int refusalStatus = 0;  // 0 when the head is fit; the reason is then empty.
    std::string reason;
    Request request;  // Without its body.
    size_t bodyLength = 0;
    bool expectsContinue = false;

    // `head` ends before the empty line.
    static HttpHead parse(std::string_view head);
};

}  // namespace services
