// Reads a text file line by line for the ini cache, without its byte-order mark, line ends and empty lines.
#pragma once

#include <string>

class ECFile {
public:
    // A name in the search paths, its ".zyjm" variant first; or, when `external`, a path of the file system.
    ECFile(const std::string& path, bool external);

    // False when the file is missing or empty.
    bool IsFileOpen() const { return !m_buffer.empty(); }
    // False at the end.
    bool GetFileLine(std::string& line);

private:
    std::string m_buffer;
    size_t m_position = 0;
    bool m_pastFirstLine = false;
};
