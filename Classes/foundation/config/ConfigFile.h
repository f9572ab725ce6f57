// How both ini readers find a file: through the search paths, with a variant named NAME.zyjm before NAME itself.
#pragma once

#include <optional>
#include <string>

bool configFileExists(const std::string& name);

// Empty when the file is missing. A configuration that does not parse is reported as broken; a downloaded one that
// could not take the place of the packaged file (ConfigText) is logged once and the packaged one is read instead.
std::string readConfigFile(const std::string& name);

// The file as the search paths other than `skipped` have it, its variant first: with the download folder skipped,
// the packaged file. From any thread, once the search paths are set.
std::optional<std::string> readConfigFileBeside(const std::string& name, const std::string& skipped);
