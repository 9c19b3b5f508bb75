// Filling the patterns of the string tables: "%s" and "%d" stand for the arguments in
// their order, "%%" for a percent sign. Translations move, but never add, placeholders.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The pattern with each placeholder replaced by the next argument, already text; a
// placeholder without an argument left stands as written.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);
