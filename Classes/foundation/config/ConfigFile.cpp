#include "foundation/config/ConfigFile.h"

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
        const std::string fault = text.empty() ? "it is empty" : ConfigText::faultOf(text);
        if (!fault.empty()) engine::reportBroken(found, fault);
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
