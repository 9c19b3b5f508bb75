// Errors of Windows calls, raised with the system's message for the error code.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

class EOSError : public std::runtime_error {
  public:
    explicit EOSError(DWORD code);
    DWORD ErrorCode() const { return code_; }

  private:
    DWORD code_;
};

// The system's text for an error code, without its line break.
std::string SystemErrorMessage(DWORD code);

// Raises EOSError for GetLastError().
[[noreturn]] void RaiseLastOSError();
