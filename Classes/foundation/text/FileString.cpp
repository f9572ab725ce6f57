#include "foundation/text/FileString.h"

#include "engine/core/Content.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/TextUtils.h"

using namespace engine;

namespace {

// Read anew each time, so that a download takes effect at once. Null when the file or the member is missing.
Json::Value readMember(std::string_view file, const std::string& member) {
    const std::optional<std::string> data = Files::read(file);
    if (!data) return {};
    std::string_view text = withoutByteOrderMark(*data);
    if (text.starts_with("\xFF\xFE")) text.remove_prefix(2);

    const std::optional<Json::Value> root = parseJson(text);
    if (root && root->isObject()) return (*root)[member];
    reportBroken(file, "not a JSON object");
    return {};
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
