// How both ini readers find a file: through the search paths, with a variant named NAME.zyjm before NAME itself.
#pragma once

#include <string>

bool configFileExists(const std::string& name);

// Empty when the file is missing.
std::string readConfigFile(const std::string& name);
