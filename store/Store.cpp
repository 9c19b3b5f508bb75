#include "Store.h"

std::string FailedToSetDataText(const std::string& valueName) {
    return "Failed to set data for '" + valueName + "'";
}

std::string FailedToCreateKeyText(const std::string& keyPath) {
    return "Failed to create key " + keyPath;
}

std::string InvalidDataTypeText(const std::string& valueName) {
    return "Invalid data type for '" + valueName + "'";
}
