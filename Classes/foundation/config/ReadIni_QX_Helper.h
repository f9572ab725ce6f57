// A short-lived reader of one configuration or data file, which answers each look-up by scanning the text.
// In its ini dialect "#" has no meaning, a value ends at a second "=", and any "[" ends the current section.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReadIni_QX_Helper {
public:
    ReadIni_QX_Helper() = default;
    explicit ReadIni_QX_Helper(const std::string& fileName) { ReadFileData(fileName); }

    // Loads a file from the search paths, its ".zyjm" variant first. False when it is missing or empty.
    bool ReadFileData(const std::string& fileName);
    static bool checkFileExist(const std::string& fileName);

    // Takes a text that is already in memory.
    void setText(std::string text);
    const std::string& buffer() const { return m_buffer; }

    // Key first, then section. What is missing reads as empty or 0.
    std::string GetValueStr(std::string_view key, std::string_view section) const;
    int GetValueInt(std::string_view key, std::string_view section) const;
    int64_t readLongLong(std::string_view key, std::string_view section) const;

    // The file holds hundredths: "150" is 1.5.
    float readFloat(std::string_view key, std::string_view section) const;

    // Comma-separated numbers.
    std::vector<int64_t> readSplitLongLong(std::string_view key, std::string_view section) const;
    std::vector<int32_t> readSplitLong(std::string_view key, std::string_view section) const;
    std::vector<int32_t> readSplitInt(std::string_view key, std::string_view section) const;
    std::vector<uint8_t> readSplitBYTE(std::string_view key, std::string_view section) const;

    // The same list, cut or filled up with zeros to a fixed length.
    template <size_t Count>
    std::array<int32_t, Count> readList(std::string_view key, std::string_view section) const {
        const std::vector<int32_t> numbers = readSplitLong(key, section);
        std::array<int32_t, Count> list{};
        std::copy_n(numbers.begin(), std::min(Count, numbers.size()), list.begin());
        return list;
    }

    // The next line of the loaded file, without its line feed; nothing at the end.
    std::optional<std::string> GetNextLine();

    // File-list mode: reads a list of file names, each ended by a line feed, which are then loaded one by one.
    void ReadDirectFile(const std::string& listFileName);
    bool GetNextFileBuffer();

    // The number in the name of the current listed file: "tracks/12.dat" gives 12.
    int GetFileID() const;
    std::string currentFileName() const { return m_nextFile > 0 ? m_fileNames[m_nextFile - 1] : std::string(); }

    void Reset() { *this = {}; }

private:
    std::vector<std::string> m_fileNames;
    size_t m_nextFile = 0;
    std::string m_buffer;
    size_t m_linePosition = 0;
};
