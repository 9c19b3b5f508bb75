// The user's number, date and time forms.
#pragma once

#include <windows.h>

#include <string>

// The user's number, date and time texts are the program's own, in UTF-8.
// The user's thousands and decimal separators (possibly several bytes); "," and "."
// when the locale gives none.
std::string ThousandSeparator();
std::string DecimalSeparator();

// The date in the user's long date form.
std::string LongDateText(const SYSTEMTIME& time);

// Hours and minutes in the user's time form: its separator, and its AM/PM
// designator where it uses a 12-hour clock.
std::string ShortTimeText(const SYSTEMTIME& time);
