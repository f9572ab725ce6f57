#include "foundation/text/FileString.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Content.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/TextUtils.h"

using namespace engine;

namespace {

// A file as last read and parsed: a screen that looks up dozens of strings at once, the level map's twenty stops, parses
// the table once rather than for each.
struct ParsedFile {
    std::string file;
    std::string data;
    Json::Value root;
};

// Read anew each time, so that a download takes effect at once, and parsed again only when its bytes changed. Null
// when the file or the member is missing.
Json::Value readMember(std::string_view file, const std::string& member) {
    const std::optional<std::string> data = Files::read(file);
    if (!data) return {};
    thread_local std::vector<ParsedFile> parsed;
    const auto same = std::ranges::find_if(parsed, [&](const ParsedFile& one) { return one.file == file; });
    if (same != parsed.end() && same->data == *data) return std::as_const(same->root)[member];

    std::string_view text = withoutByteOrderMark(*data);
    if (text.starts_with("\xFF\xFE")) text.remove_prefix(2);
    std::optional<Json::Value> root = parseJson(text);
    if (!root || !root->isObject()) {
        reportBroken(file, "not a JSON object");
        return {};
    }
    Json::Value value = std::as_const(*root)[member];
    if (same != parsed.end()) {
        same->data = *data;
        same->root = std::move(*root);
    } else {
        parsed.push_back({std::string(file), *data, std::move(*root)});
    }
    return value;
}

int readNumber(std::string_view file, const std::string& member, int fallback) {
    const Json::Value value = readMember(file, member);
    return value.isInt() ? value.asInt() : fallback;
}

}  // namespace

std::string FileString::getStringByID(ContentId id) {
    const std::string name = std::to_string(id.number);
    const Json::Value text = readMember("QX_string.json", name);
    if (text.isString()) return GbkToUtf8::ConvertGBKToUtf8(text.asString());
    reportMissing("string", name);
    return {};
}

int FileString::getChannelByFile() {
    return readNumber("QX_Channel.json", "channel", 0);
}

int FileString::getLanguageByFile() {
    return readNumber("QX_Language.json", "language", 1);
}

std::string FileString::getNoticeString() {
    const int channel = getChannelByFile();
    return channel == 0 ? "NoticeString.txt" : formatText("NoticeString%d.txt", channel);
}
