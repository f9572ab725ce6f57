// Reads the small text logs of the writable folder, such as the pay log that a player can send to customer service.
#pragma once

#include <string>

class Log_QX_Helper {
public:
    // The whole log in UTF-8; empty when there is none.
    static std::string ReadInfoLog(const std::string& fileName);
};
