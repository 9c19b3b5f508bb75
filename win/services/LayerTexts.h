// Ids of the Win32 layer's own texts (its error messages) in a program's string tables.
// A program that carries no table of its own still shows them, in English. Plain
// macros, because the resource compiler reads this file too.
#pragma once

#define IDS_LAYER_FAILED_TO_SET_DATA 65000   // Failed to set data for '%s'
#define IDS_LAYER_FAILED_TO_CREATE_KEY 65001 // Failed to create key %s
#define IDS_LAYER_INVALID_DATA_TYPE 65002    // Invalid data type for '%s'
#define IDS_LAYER_UNKNOWN_ERROR 65003        // Unknown error.
#define IDS_LAYER_OS_CALL_FAILED 65004       // A call to an OS function failed.
#define IDS_LAYER_SYSTEM_ERROR 65005         // System error %d.
// How a window of this language is laid out: "RTL" mirrors it, as Windows mirrors its
// own windows for Arabic and Hebrew; "LTR" otherwise.
#define IDS_LAYER_LAYOUT 65006
