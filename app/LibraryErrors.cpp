// The standard library raises its errors (a string too long, a position out of range)
// through the functions below. Its own versions build std::logic_error and its kin,
// whose texts need the library's old reference-counted string: about 80 KB of code and
// unwind tables that nothing else uses. These raise the same errors with the same texts
// as an exception of their own; the program catches every exception as std::exception
// and shows its text, and catches none of the library's error types (logic_error,
// out_of_range and their kin), which these never raise: scripts/check-catches.sh holds
// the program to that, and scripts/check-exe.sh fails when the program's link map
// names the library's own objects that these keep out. Linked into the program and
// into the tests of these errors.
#include <bits/functexcept.h> // the library's declarations of the functions below

#include <exception>
#include <new>
#include <typeinfo>

#include <cstdarg>
#include <cstddef>
#include <cstring>

namespace {

// The error's text, kept in the exception itself: raising it allocates nothing more.
class ELibraryError : public std::exception {
  public:
    explicit ELibraryError(const char* text) noexcept { Append(text, std::strlen(text)); }
    // The text of a pattern as the library writes them: "%s" for a text, "%zu" for a
    // size, "%%" for a percent sign.
    ELibraryError(const char* pattern, va_list args) noexcept {
        for (const char* p = pattern; *p; ++p) {
            if (p[0] == '%' && p[1] == 's') {
                const char* text = va_arg(args, const char*);
                Append(text, std::strlen(text));
                ++p;
            } else if (p[0] == '%' && p[1] == 'z' && p[2] == 'u') {
                char digits[24];
                size_t n = 0;
                for (size_t value = va_arg(args, size_t); n == 0 || value; value /= 10)
                    digits[n++] = static_cast<char>('0' + value % 10);
                while (n) Append(&digits[--n], 1);
                p += 2;
            } else {
                Append(p, 1);
                if (p[0] == '%' && p[1] == '%') ++p;
            }
        }
    }
    const char* what() const noexcept override { return text_; }

  private:
    void Append(const char* text, size_t size) noexcept {
        const size_t room = sizeof text_ - 1 - length_;
        if (size > room) size = room;
        std::memcpy(text_ + length_, text, size);
        length_ += size;
        text_[length_] = '\0';
    }
    char text_[256] = "";
    size_t length_ = 0;
};

} // namespace

// Each defined by its qualified name: a definition that matches no declaration of the
// library's headers does not compile, so a toolchain that changes one is noticed.
void std::__throw_bad_exception() {
    throw std::bad_exception();
}
void std::__throw_bad_alloc() {
    throw std::bad_alloc();
}
void std::__throw_bad_array_new_length() {
    throw std::bad_array_new_length();
}
void std::__throw_bad_cast() {
    throw std::bad_cast();
}
void std::__throw_bad_typeid() {
    throw std::bad_typeid();
}
void std::__throw_logic_error(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_domain_error(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_invalid_argument(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_length_error(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_out_of_range(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_out_of_range_fmt(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    ELibraryError error(pattern, args);
    va_end(args);
    throw error;
}
void std::__throw_runtime_error(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_range_error(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_overflow_error(const char* text) {
    throw ELibraryError(text);
}
void std::__throw_underflow_error(const char* text) {
    throw ELibraryError(text);
}
