// How both ini readers find a file: through the search paths, with a variant named NAME.zyjm before NAME itself.
#pragma once

#include <optional>
#include <string>

bool configFileExists(const std::string& name);

// Empty when the file is missing. A packaged configuration file that is empty, does not parse (ConfigText) or lacks a
// section or key that it had when the content was baked ("config.layout") is reported as broken, by its name. A
// downloaded one was checked as it came (FileTransfer). Keys that a whole file lacks read as 0 or empty, as ever.
std::string readConfigFile(const std::string& name);

// The file as the search paths other than `skipped` have it, its variant first: with the download folder skipped,
// the packaged file. From any thread, once the search paths are set.
std::optional<std::string> readConfigFileBeside(const std::string& name, const std::string& skipped);
