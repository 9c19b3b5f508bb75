// A path as Windows names a file: UTF-16 code units, exactly as the user typed, picked,
// dropped or stored it, whatever the system's code page. It is a type of its own so that
// a path never mixes with the program's texts (UTF-8) by accident: splitting it is an
// operation on paths, and showing it is one named step, DisplayText.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class TPath {
  public:
    TPath() = default;
    explicit TPath(std::wstring units) : units_(std::move(units)) {}

    // The code units, as the W functions of Windows take them.
    const std::wstring& Units() const { return units_; }
    const wchar_t* c_str() const { return units_.c_str(); }
    bool Empty() const { return units_.empty(); }

    // The path up to and including its last separator: '\', '/' (which Windows takes
    // for '\') or ':'; empty when it has none.
    TPath Folder() const { return TPath(units_.substr(0, NameStart())); }
    // The path after its last separator; the whole path when it has none.
    TPath FileName() const { return TPath(units_.substr(NameStart())); }
    // The path from its last '.' that comes after its last separator, the dot included;
    // empty when there is no such dot.
    std::wstring Extension() const;

    friend bool operator==(const TPath&, const TPath&) = default;

  private:
    // Index just past the last separator, or 0 when the path has none.
    size_t NameStart() const;
    std::wstring units_;
};

// The path as one of the program's texts, to show it to a person.
std::string DisplayText(const TPath& path);
