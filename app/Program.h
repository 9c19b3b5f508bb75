// The program's main sequence: starts the modules in order, runs the launcher window,
// and stops the modules in reverse order. Returns the exit code.
#pragma once

int RunQuillora();
