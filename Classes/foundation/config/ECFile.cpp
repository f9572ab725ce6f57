/*
 * Loads the whole file on construction and hands out its lines from memory, skipping empty ones.
 */
#include "foundation/config/ECFile.h"

#include <utility>

#include "engine/storage/Files.h"
#include "foundation/config/ConfigFile.h"
#include "foundation/text/TextUtils.h"

ECFile::ECFile(const std::string& path, bool external)
    : m_buffer(external ? engine::Files::readPath(path).value_or("") : readConfigFile(path)) {}

bool ECFile::GetFileLine(std::string& line) {
    while (m_position < m_buffer.size()) {
        std::string_view next = DeleteEnterString(std::string_view(m_buffer).substr(m_position));
        m_position += next.size() + 1;
        // Only the first line with content can lose the mark. The position moved on before this,
        // by the uncut length.
        if (!next.empty() && !std::exchange(m_pastFirstLine, true)) next = withoutByteOrderMark(next);
        if (next.empty()) continue;
        line = next;
        return true;
    }
    return false;
}
