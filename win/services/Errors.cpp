#include "Errors.h"

#include "Format.h"
#include "LayerTexts.h"
#include "Resources.h"
#include "Text.h"

std::string SystemErrorMessage(DWORD code) {
    // A failed call that set no error code has no system text of its own.
    if (code == ERROR_SUCCESS)
        return LayerText(IDS_LAYER_OS_CALL_FAILED, "A call to an OS function failed.");
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = Utf8(std::wstring_view(buffer ? buffer : L"", buffer ? length : 0));
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = FormatText(LayerText(IDS_LAYER_SYSTEM_ERROR, "System error %d."),
                          {std::to_string(code)});
    return text;
}

EOSError::EOSError(DWORD code) : message_(SystemErrorMessage(code)), code_(code) {}

void RaiseLastOSError() {
    throw EOSError(GetLastError());
}
