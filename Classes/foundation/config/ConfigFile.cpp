#include "foundation/config/ConfigFile.h"

#include <map>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/storage/Files.h"
#include "foundation/config/ConfigText.h"

using engine::Files;

namespace {

const std::string kVariantSuffix = ".zyjm";

std::string downloadFolder() {
    return Files::writableFolder() + "FishDownload/";
}

// Found, and not in the download folder.
bool isPackaged(const std::string& name) {
    const std::optional<std::string> path = Files::find(name);
    return path && !path->starts_with(downloadFolder());
}

// The sections and keys of each packaged configuration file as the content was baked, by the file's name.
const std::map<std::string, ConfigText::Layout>& packagedLayouts() {
    static const auto* layouts = [] {
        auto* read = new std::map<std::string, ConfigText::Layout>;
        std::istringstream lines(Files::readIfPresent("orcavale/config.layout").value_or(""));
        for (std::string file, section, key;
             std::getline(lines, file, '\t') && std::getline(lines, section, '\t') && std::getline(lines, key);) {
            auto& keys = (*read)[file][section];
            if (!key.empty()) keys.insert(key);
        }
        return read;
    }();
    return *layouts;
}

// Why a packaged file cannot be read as the content was baked; empty when it can.
std::string faultOfPackaged(const std::string& name, const std::string& text) {
    if (text.empty()) return "it is empty";
    if (std::string fault = ConfigText::faultOf(text); !fault.empty()) return fault;
    std::string plain = name;
    if (plain.ends_with(kVariantSuffix)) plain.resize(plain.size() - kVariantSuffix.size());
    const auto layout = packagedLayouts().find(plain);
    if (layout == packagedLayouts().end()) return "";
    const std::string lacking = ConfigText::firstLacking(layout->second, ConfigText::layoutOf(text));
    return lacking.empty() ? "" : "it lacks " + lacking + ", which the package has";
}

}  // namespace

bool configFileExists(const std::string& name) {
    return Files::exists(name + kVariantSuffix) || Files::exists(name);
}

std::string readConfigFile(const std::string& name) {
    const std::string variant = name + kVariantSuffix;
    const std::string found = Files::exists(variant) ? variant : name;
    std::string text = Files::read(found).value_or("");
    // A missing file is reported by the read, and what was downloaded was checked as it came.
    if (ConfigText::isConfigName(name) && isPackaged(found)) {
        if (const std::string fault = faultOfPackaged(found, text); !fault.empty()) engine::reportBroken(found, fault);
    }
    return text;
}

std::optional<std::string> readConfigFileBeside(const std::string& name, const std::string& skipped) {
    std::string plain = name;
    if (plain.ends_with(kVariantSuffix)) plain.resize(plain.size() - kVariantSuffix.size());
    for (const std::string& folder : Files::searchPaths()) {
        if (folder == skipped) continue;
        for (const std::string& candidate : {plain + kVariantSuffix, plain}) {
            if (auto text = Files::readPath(folder + candidate)) return text;
        }
    }
    return std::nullopt;
}
