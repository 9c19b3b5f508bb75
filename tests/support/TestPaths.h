#pragma once

#include <string>

// Path of a file of the source tree, in the form the running program opens:
// a Z: path under Wine, the plain path natively.
std::string SourcePath(const std::string& relative);

// Whole contents of a file; fails the current test when it cannot be read.
std::string ReadWholeFile(const std::string& path);
