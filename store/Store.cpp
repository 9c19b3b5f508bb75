#include "Store.h"

#include "Format.h"

std::string FailedToSetDataText(const std::string& valueName) {
    return FormatText(kFailedToSetDataPattern, {valueName});
}

std::string FailedToCreateKeyText(const std::string& keyPath) {
    return FormatText(kFailedToCreateKeyPattern, {keyPath});
}

std::string InvalidDataTypeText(const std::string& valueName) {
    return FormatText(kInvalidDataTypePattern, {valueName});
}
