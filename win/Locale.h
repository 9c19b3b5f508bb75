// The user's number, date and time forms.
#pragma once

#include <windows.h>

#include <string>

#include "Captions.h"

// The user's thousands and decimal separators; "," and "." when the locale gives none.
TNumberSeparators UserNumberSeparators();

// The date in the user's long date form.
std::string LongDateText(const SYSTEMTIME& time);

// Hours and minutes in the user's time form: its separator, and its AM/PM
// designator where it uses a 12-hour clock.
std::string ShortTimeText(const SYSTEMTIME& time);
