// Numbers, stored records and ini texts.
#include <algorithm>

#include "engine/storage/UserDefaults.h"
#include "foundation/storage/Base64.h"
#include "foundation/text/TextUtils.h"
#include "foundation/ui/Game_QX_Tools.h"

using engine::UserDefaults;

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr size_t kNotFound = std::string_view::npos;

}  // namespace

int64_t Game_QX_Tools::CharToNumber(std::string_view text) {
    return leadingNumber(text);
}

std::string_view Game_QX_Tools::ltrim(std::string_view text) {
    // In a blank text nothing is found, and npos would make substr() throw; the size gives an
    // empty view instead. The result points into the argument, which must outlive it.
    return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::string_view Game_QX_Tools::rtrim(std::string_view text) {
    // For a blank text npos + 1 wraps to 0, which leaves an empty view.
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

void Game_QX_Tools::SaveDataByKey(const std::string& key, std::string_view text) {
    UserDefaults::setString(key, SaveData(text));
    UserDefaults::flush();
}

std::string Game_QX_Tools::LoadDataByKey(const std::string& key) {
    return ParseData(UserDefaults::getString(key));
}

std::string_view Game_QX_Tools::GetValueStr(std::string_view key, std::string_view section, std::string_view ini) {
    const std::string header = "[" + std::string(section) + "]";
    bool inside = false;
    while (!ini.empty()) {
        const std::string_view line = ini.substr(0, ini.find('\n'));
        // Also skips the line end, which the last line may lack; hence the limit.
        ini.remove_prefix(std::min(line.size() + 1, ini.size()));
        // Any line with a '[' decides anew whether the section is open, by what follows its last
        // '['. Text before the header or after its closing bracket does not matter.
        if (const size_t bracket = line.rfind('['); bracket != kNotFound) {
            inside = line.substr(bracket).starts_with(header);
        }
        const size_t equals = inside ? line.find('=') : kNotFound;
        // The first match wins, and the case of the letters counts. Trimming also removes the '\r'
        // of Windows line ends.
        if (equals != kNotFound && ltrim(rtrim(line.substr(0, equals))) == key) {
            const std::string_view value = line.substr(equals + 1);
            // The value ends at a second '=', so "speed = 5 = fast" reads as "5".
            return ltrim(rtrim(value.substr(0, value.find('='))));
        }
    }
    return {};
}

int Game_QX_Tools::GetValueInt(std::string_view key, std::string_view section, std::string_view ini) {
    return static_cast<int>(CharToNumber(GetValueStr(key, section, ini)));
}
