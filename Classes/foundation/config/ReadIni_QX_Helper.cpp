/*
 * Keeps the raw text of one ini file and passes it to Game_QX_Tools for each look-up; the typed
 * getters convert the string or integer that comes back. ReadFileData or setText has to come
 * first. The class can also walk a list of files: ReadDirectFile gathers the names,
 * GetNextFileBuffer loads the next one, and GetFileID then speaks of the file just loaded.
 */
#include "foundation/config/ReadIni_QX_Helper.h"

#include "foundation/config/ConfigFile.h"
#include "foundation/text/TextUtils.h"
#include "foundation/ui/Game_QX_Tools.h"

namespace {

// Numbers that do not fit lose their high bits: 300 becomes 44 as uint8_t.
template <class Number>
std::vector<Number> narrowed(const std::vector<int64_t>& numbers) {
    return {numbers.begin(), numbers.end()};
}

}  // namespace

bool ReadIni_QX_Helper::ReadFileData(const std::string& fileName) {
    // Replaces the former text even when the file is missing, so no old values remain.
    setText(readConfigFile(fileName));
    return !m_buffer.empty();
}

bool ReadIni_QX_Helper::checkFileExist(const std::string& fileName) {
    return configFileExists(fileName);
}

void ReadIni_QX_Helper::setText(std::string text) {
    m_buffer = std::move(text);
    m_linePosition = 0;
}

std::string ReadIni_QX_Helper::GetValueStr(std::string_view key, std::string_view section) const {
    return std::string(Game_QX_Tools::GetValueStr(key, section, m_buffer));
}

int ReadIni_QX_Helper::GetValueInt(std::string_view key, std::string_view section) const {
    return Game_QX_Tools::GetValueInt(key, section, m_buffer);
}

int64_t ReadIni_QX_Helper::readLongLong(std::string_view key, std::string_view section) const {
    return leadingNumber(GetValueStr(key, section));
}

float ReadIni_QX_Helper::readFloat(std::string_view key, std::string_view section) const {
    // Converted before the division, which keeps the fraction: 250 gives 2.5.
    return static_cast<float>(GetValueInt(key, section)) / 100;
}

std::vector<int64_t> ReadIni_QX_Helper::readSplitLongLong(std::string_view key, std::string_view section) const {
    const std::string value = GetValueStr(key, section);
    std::vector<int64_t> numbers;
    for (const std::string_view piece : splitText(value, ",")) numbers.push_back(leadingNumber(piece));
    return numbers;
}

std::vector<int32_t> ReadIni_QX_Helper::readSplitLong(std::string_view key, std::string_view section) const {
    return narrowed<int32_t>(readSplitLongLong(key, section));
}

std::vector<int32_t> ReadIni_QX_Helper::readSplitInt(std::string_view key, std::string_view section) const {
    return readSplitLong(key, section);
}

std::vector<uint8_t> ReadIni_QX_Helper::readSplitBYTE(std::string_view key, std::string_view section) const {
    return narrowed<uint8_t>(readSplitLongLong(key, section));
}

std::optional<std::string> ReadIni_QX_Helper::GetNextLine() {
    if (m_linePosition >= m_buffer.size()) return std::nullopt;
    // Without a further line end the length is huge, and substr cuts it to the rest of the text.
    std::string line = m_buffer.substr(m_linePosition, m_buffer.find('\n', m_linePosition) - m_linePosition);
    m_linePosition += line.size() + 1;
    return line;
}

void ReadIni_QX_Helper::ReadDirectFile(const std::string& listFileName) {
    std::string list = readConfigFile(listFileName);
    // Drops what follows the last line end, so each name needs one: "A\nB" lists only A, and a
    // list without line ends becomes empty.
    list.erase(list.rfind('\n') + 1);
    for (const std::string_view name : splitText(list, "\r\n")) m_fileNames.emplace_back(name);
}

bool ReadIni_QX_Helper::GetNextFileBuffer() {
    if (m_nextFile == m_fileNames.size()) return false;
    // The result is ignored: a missing file gives an empty text but does not end the walk.
    ReadFileData(m_fileNames[m_nextFile++]);
    return true;
}

int ReadIni_QX_Helper::GetFileID() const {
    if (m_nextFile == 0) return 0;
    // The index already points past the loaded file, hence the 1. A name "A/12.dat" gives 12.
    for (const std::string_view piece : splitText(m_fileNames[m_nextFile - 1], "/")) {
        if (piece.ends_with(".dat")) return static_cast<int>(leadingNumber(piece));
    }
    return 0;
}
