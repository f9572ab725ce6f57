/*
 * Turns the text of a request's head into a Request, or into a status and a reason at the first
 * fault found. The request line is taken apart first, then the path and query are decoded, then
 * the headers are walked line by line. What may be missing, such as the Host or a POST's length,
 * can be judged only after the last header. The body is not touched: its length is handed on for
 * the caller to wait for.
 */
#include "Services/core/HttpHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace services {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The characters that HTTP allows in a header's name. A space is not among them, so "Host : x" is
// refused for its name "Host ".
bool isTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Percent escapes, and in a query a plus for a space.
std::string decoded(std::string_view text, bool inQuery) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // Two characters must follow the percent sign and both must be hex digits, or the sign is
        // kept as it stands: "%41" becomes "A", while "%4x" and a "%4" at the end stay unchanged.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(&text[i + 1], &text[i + 1] + 2, value, 16).ptr == &text[i + 1] + 2) {
            plain += static_cast<char>(value);
            // The two digits are skipped and the result is not looked at again, so "%2541" becomes
            // "%41" and not "A".
            i += 2;
        } else {
            plain += inQuery && text[i] == '+' ? ' ' : text[i];
        }
    }
    return plain;
}

// Starts from an empty head, so that a refusal carries nothing of a request that was half read.
HttpHead refusal(int status, std::string reason) {
    HttpHead head;
    head.refusalStatus = status;
    head.reason = std::move(reason);
    return head;
}

}  // namespace

HttpHead HttpHead::parse(std::string_view text) {
    const std::string_view line = text.substr(0, text.find(kLineEnd));
    const size_t firstSpace = line.find(' '), lastSpace = line.rfind(' ');
    // Exactly two spaces, with a target between them. "GET  HTTP/1.1" has its spaces at 3 and 4,
    // which leaves no target; a line with a single space has the same first and last one.
    if (firstSpace == std::string_view::npos || lastSpace <= firstSpace + 1 ||
        line.substr(firstSpace + 1, lastSpace - firstSpace - 1).find(' ') != std::string_view::npos) {
        return refusal(kStatusBadRequest, "the request line is malformed");
    }
    const std::string_view version = line.substr(lastSpace + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        // Another HTTP version is told apart from a line that does not speak HTTP at all.
        return refusal(version.starts_with("HTTP/") ? kStatusVersionNotSupported : kStatusBadRequest,
                       "only HTTP/1.0 and HTTP/1.1 are answered");
    }

    HttpHead head;
    Request& request = head.request;
    const std::string_view verb = line.substr(0, firstSpace);
    // The comparison is exact, as methods are case-sensitive in HTTP: "get" is refused.
    if (verb == "GET") {
        request.method = Method::Get;
    } else if (verb == "HEAD") {
        request.method = Method::Head;
    } else if (verb == "POST") {
        request.method = Method::Post;
    } else {
        return refusal(kStatusMethodNotAllowed, "only GET, HEAD and POST are answered");
    }

    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const size_t question = target.find('?');
    // The target is split at its question mark before it is decoded, so an escaped "%3F" stays a
    // part of the path.
    request.path = decoded(target.substr(0, question), false);
    std::string_view query = question == std::string_view::npos ? "" : target.substr(question + 1);
    bool holdsNul = request.path.find('\0') != std::string::npos;
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        // The last pair has no "&" after it, so one byte more than is left would be removed
        // without the min: of "a=1&b=2" first 4 bytes go, then 3 and not 4.
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        // Split before decoding as well: "a%3Db=1" is the name "a=b" with the value "1". A pair
        // without an equals sign gets an empty value.
        std::string name = decoded(pair.substr(0, equals), true);
        std::string value = equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1), true);
        holdsNul = holdsNul || name.find('\0') != std::string::npos || value.find('\0') != std::string::npos;
        request.query.emplace(std::move(name), std::move(value));
    }
    // Looked for in the decoded texts, so that "%00" is found as well as a raw NUL.
    if (holdsNul) return refusal(kStatusBadRequest, "the path or the query holds a NUL");

    bool lengthGiven = false, hostGiven = false;
    size_t lineEnd = line.size();
    // `lineEnd` stands at the line end before the next header, or at the end of the text, since
    // the last header comes without its own line end.
    while (lineEnd < text.size()) {
        const size_t start = lineEnd + kLineEnd.size();
        const size_t next = std::min(text.find(kLineEnd, start), text.size());
        const std::string_view field = text.substr(start, next - start);
        lineEnd = next;
        if (field.starts_with(' ') || field.starts_with('\t')) {
            return refusal(kStatusBadRequest, "a header is folded over two lines");
        }
        const size_t colon = field.find(':');
        const std::string_view name = field.substr(0, colon);
        if (colon == std::string_view::npos || name.empty() || !std::ranges::all_of(name, isTokenCharacter)) {
            return refusal(kStatusBadRequest, "a header line is no name, colon and value");
        }
        const std::string_view value = trimmed(field.substr(colon + 1));
        // The text was split at each CR LF, so a CR or LF that is still here stands alone.
        if (value.find('\0') != std::string_view::npos || value.find('\r') != std::string_view::npos ||
            value.find('\n') != std::string_view::npos) {
            return refusal(kStatusBadRequest, "a header's value holds a control character");
        }
        const std::string lowerName = lowerCase(name);
        // Refused whatever its value, so that Content-Length is the one thing that tells where a
        // body ends.
        if (lowerName == "transfer-encoding") {
            return refusal(kStatusLengthRequired, "a body must come with its length");
        }
        if (lowerName == "content-length") {
            // Refused even when both lengths are the same.
            if (lengthGiven) return refusal(kStatusBadRequest, "the body's length is given twice");
            lengthGiven = true;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), head.bodyLength);
            // The emptiness is tested before front() is called. A sign, a list such as "5, 5" and
            // a number too large for size_t are all refused.
            if (value.empty() || !std::isdigit(static_cast<unsigned char>(value.front())) || error != std::errc() ||
                end != value.data() + value.size()) {
                return refusal(kStatusBadRequest, "the body's length is no number");
            }
        }
        hostGiven = hostGiven || lowerName == "host";
        if (lowerName == "expect" && lowerCase(value) == "100-continue") head.expectsContinue = true;
        // The first of a repeated header counts.
        request.headers.emplace(lowerName, value);
    }
    // Only the header's presence is asked for: an empty Host passes, and HTTP/1.0 needs none.
    if (version == "HTTP/1.1" && !hostGiven) return refusal(kStatusBadRequest, "an HTTP/1.1 request names its Host");
    // A body whose end nobody could tell: the game's client gives the length of every body, if only 0.
    if (request.method == Method::Post && !lengthGiven) {
        return refusal(kStatusLengthRequired, "a POST must give the length of its body");
    }
    return head;
}

}  // namespace services
