#include "Store.h"

#include "Format.h"
#include "Unicode.h"

std::string FailedToSetDataText(const std::wstring& valueName) {
    return FormatText(kFailedToSetDataPattern, {Utf8(valueName)});
}

std::string FailedToCreateKeyText(const std::wstring& keyPath) {
    return FormatText(kFailedToCreateKeyPattern, {Utf8(keyPath)});
}

std::string InvalidDataTypeText(const std::wstring& valueName) {
    return FormatText(kInvalidDataTypePattern, {Utf8(valueName)});
}
