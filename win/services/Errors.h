// Errors of Windows calls, raised with the system's message for the error code.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class EOSError : public std::exception {
  public:
    explicit EOSError(DWORD code);
    DWORD ErrorCode() const { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
    DWORD code_;
};

// An error with a text of the program's own, such as a fault in a form's table.
class EProgramError : public std::exception {
  public:
    explicit EProgramError(const char* text) noexcept : text_(text) {}
    const char* what() const noexcept override { return text_; }

  private:
    const char* text_;
};

// The system's text for an error code, without its line break.
std::string SystemErrorMessage(DWORD code);

// Raises EOSError for GetLastError().
[[noreturn]] void RaiseLastOSError();
