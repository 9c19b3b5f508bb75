// Pictures from the program's resources.
#pragma once

#include "Handles.h"

// Decodes a JPEG held as raw data (RCDATA) through the system's picture support.
UniqueBitmap LoadJpegResource(const char* name);
// A bitmap resource as a DIB section, its pixels as stored.
UniqueBitmap LoadBitmapResource(const char* name);
// A bitmap resource as a one-image list whose mask leaves out the colour of the
// bitmap's bottom-left pixel.
UniqueImageList LoadMaskedGlyph(const char* name);
