#include "foundation/config/ConfigFile.h"

#include "engine/storage/Files.h"

using engine::Files;

namespace {

const std::string kVariantSuffix = ".zyjm";

}  // namespace

bool configFileExists(const std::string& name) {
    return Files::exists(name + kVariantSuffix) || Files::exists(name);
}

std::string readConfigFile(const std::string& name) {
    const std::string variant = name + kVariantSuffix;
    return Files::read(Files::exists(variant) ? variant : name).value_or("");
}
