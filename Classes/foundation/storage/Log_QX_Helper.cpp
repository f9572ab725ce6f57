/*
 * Reads the named file and converts its bytes to UTF-8; a missing file reads as empty.
 */
#include "foundation/storage/Log_QX_Helper.h"

#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/GbkToUtf8.h"

std::string Log_QX_Helper::ReadInfoLog(const std::string& fileName) {
    return GbkToUtf8::ConvertGBKToUtf8(LocalData_QX_Helper::readFileByName(fileName).value_or(""));
}
