/*
 * Downloads one file with libcurl into a temporary beside its target, and renames it over the
 * target only after the transfer and the content check have both passed. fetchFile drives the
 * steps: it derives the name from the address, probes the server for any answer, streams the body
 * to disk, then has unfitBecause judge the bytes read back. Each call blocks its thread and sets
 * up curl handles of its own. Two calls for the same name and folder share one temporary, so they
 * must not overlap.
 */
#include "foundation/download/FileTransfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "foundation/config/ConfigFile.h"
#include "foundation/config/ConfigText.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/TextUtils.h"

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kStalledSeconds = 20;
constexpr long kNotFound = 404;
constexpr std::string_view kPackedSuffix = ".zyjm";

using Transfer = std::unique_ptr<CURL, void (*)(CURL*)>;

Transfer prepare(const std::string& address) {
    Transfer curl(curl_easy_init(), curl_easy_cleanup);
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps curl from using signals for its timeouts, which would be process-wide and unfit for a
    // worker thread.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Gives up when less than 1 byte a second arrives for 20 seconds. There is no limit on the
    // whole transfer, so a large file on a slow line may take as long as it needs.
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    return curl;
}

// Asks for the headers only, and tells whether the server answers at all, with whatever status or length.
bool getRemoteFileLength(const std::string& address) {
    const Transfer curl = prepare(address);
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    // curl counts a 404 or a 500 as CURLE_OK here, so false means that no HTTP answer came at all.
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

FetchResult transferInto(std::FILE* file, const std::string& address) {
    const Transfer curl = prepare(address);
    // With no write function set, curl writes the body to this FILE by itself.
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, file);
    if (curl_easy_perform(curl.get()) != CURLE_OK) {
        engine::log("error when download package");
        return FetchResult::Failed;
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // Tested before the length, so that a 404 without one is still NotOffered and not Failed. Its
    // body is in the file by now; fetchFile removes it.
    if (status == kNotFound) return FetchResult::NotOffered;
    // An answer that ends where its connection does could have lost its end on the way, and a cut file can still
    // parse: only one whose length was given, and met, is taken.
    curl_off_t announced = -1, received = -1;
    // curl gives -1 for an unknown length, so a chunked answer is refused below even when it is
    // complete.
    curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_getinfo(curl.get(), CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (announced < 0 || received != announced) {
        engine::log("refused a download whose length was not given or not met");
        return FetchResult::Failed;
    }
    // fflush hands the buffered bytes to the system and fsync puts them on the disk. Both come
    // before the caller's rename, so that a crash cannot leave the final name on a file with
    // missing data.
    const bool stored = status >= 200 && status < 300 && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    return stored ? FetchResult::Fetched : FetchResult::Failed;
}

// UTF-8, or else the shape of GBK: a lead byte of 0x81 to 0xFE and a trail byte of 0x40 to 0xFE other than 0x7F.
// No control characters but tabs and line ends.
bool isText(std::string_view data) {
    // These byte values occur inside no multi-byte character of UTF-8 or GBK, so they can be ruled
    // out before the encoding is known.
    for (const char c : data) {
        const auto byte = static_cast<uint8_t>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f) return false;
    }
    if (GbkToUtf8::IsTextUTF8(data)) return true;
    for (size_t index = 0; index < data.size(); ++index) {
        const auto lead = static_cast<uint8_t>(data[index]);
        if (lead < 0x80) continue;
        // Steps over the trail byte as well. A lead byte at the very end gets a trail of 0 and
        // fails the test below: D6 D0 passes, a lone D6 does not.
        const auto trail = ++index < data.size() ? static_cast<uint8_t>(data[index]) : 0;
        if (lead == 0x80 || lead == 0xff || trail < 0x40 || trail == 0x7f || trail == 0xff) return false;
    }
    return true;
}

}  // namespace

std::string unfitBecause(std::string_view name, std::string_view data, std::optional<std::string_view> packaged) {
    // A packed file is judged by the name inside: "notice.txt.zyjm" counts as "notice.txt".
    if (name.ends_with(kPackedSuffix)) name.remove_suffix(kPackedSuffix.size());
    const bool isIni = ConfigText::isConfigName(name);
    if (!isIni && !name.ends_with(".txt")) return "";
    if (!isText(data)) return "it is no text";
    if (!isIni) return "";
    return packaged ? ConfigText::faultAsReplacement(data, *packaged) : ConfigText::faultOf(data);
}

bool isFitToKeep(std::string_view name, std::string_view data) {
    return unfitBecause(name, data).empty();
}

std::string storedNameOf(std::string_view address) {
    // "dir/b.ini?v=2" gives "b.ini". Without a question mark rfind returns npos and substr keeps
    // the whole address; without a slash npos + 1 is 0, which keeps the whole path.
    const std::string path = ReplaceStringGap(std::string(address.substr(0, address.rfind('?'))));
    const std::string name = path.substr(path.rfind('/') + 1);
    // "." and ".." name folders, and a zero byte would end the path early at c_str(), so that
    // another file than the checked one would be written.
    return name == "." || name == ".." || name.find('\0') != std::string::npos ? std::string() : name;
}

FetchResult fetchFile(const std::string& address, const std::string& folder) {
    const std::string name = storedNameOf(address);
    if (name.empty()) return FetchResult::Failed;
    if (!getRemoteFileLength(address)) return FetchResult::Unreachable;

    std::error_code ignored;
    // A failure needs no handling of its own, since fopen then fails too.
    std::filesystem::create_directories(folder, ignored);
    const std::string path = folder + name;
    // In the same folder, so the rename stays within one file system and replaces the old file in
    // one step.
    const std::string temporary = path + "._tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        engine::log("cannot write ", temporary);
        return FetchResult::Failed;
    }

    const FetchResult result = transferInto(file, address);
    // fclose stands first so that it runs whatever the result was. A failed close can mean lost
    // data, so it counts as an incomplete file.
    const bool whole = std::fclose(file) == 0 && result == FetchResult::Fetched;
    const std::string unfit =
        whole ? unfitBecause(name, engine::Files::readPath(temporary).value_or(""), readConfigFileBeside(name, folder))
              : "";
    const bool fit = whole && unfit.empty();
    if (whole && !fit) engine::log("refused the download of ", name, ": ", unfit, "; the file in use stays");
    if (fit && std::rename(temporary.c_str(), path.c_str()) == 0) return FetchResult::Fetched;
    std::remove(temporary.c_str());
    // Fetched can arrive here when the close, the check or the rename failed, so everything but
    // NotOffered becomes Failed.
    return result == FetchResult::NotOffered ? result : FetchResult::Failed;
}
