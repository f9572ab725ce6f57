// The string table, and the two small files that name the distribution channel and the language.
#pragma once

#include <string>

#include "foundation/ContentId.h"
#include "foundation/text/Format.h"

class FileString {
public:
    // The table's text in UTF-8; empty when there is none.
    static std::string getStringByID(ContentId id);

    // The text with its placeholders filled (see formatText).
    template <class... Arguments>
    static std::string format(ContentId id, const Arguments&... arguments) {
        return formatText(getStringByID(id), arguments...);
    }

    // 0 when no channel is known.
    static int getChannelByFile();

    // 1 when no language is known.
    static int getLanguageByFile();

    // The name of the current channel's notice file.
    static std::string getNoticeString();
};
