// The window's thread joins a single-threaded COM apartment before its first shell
// call or file dialog: both may hand work to shell extensions, which are COM objects.
// Joined when first needed, so that start-up loads no COM.
#pragma once

void EnsureApartment();
// Leaves the apartment if EnsureApartment joined it; once, at the end of the program.
void LeaveApartment();
