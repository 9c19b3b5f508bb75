#include "ComboBox.h"

void TComboBox::Notify(int code) {
    if (code == CBN_SELCHANGE) {
        // A picked entry becomes the text before the change is reported.
        int index = ItemIndex();
        if (index >= 0) SetText(Item(index));
        Fire(OnChange);
    } else if (code == CBN_EDITCHANGE) {
        Fire(OnChange);
    }
}

void TComboBox::HeldBack(int code) {
    // A list that opens while the form waits closes again, once it has opened.
    if (code == CBN_DROPDOWN) PostMessageA(Handle(), CB_SHOWDROPDOWN, FALSE, 0);
}

HWND TComboBox::ListHandle() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return Handle() && GetComboBoxInfo(Handle(), &info) ? info.hwndList : nullptr;
}

void TComboBox::AddItem(const std::wstring& text) {
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring TComboBox::Item(int index) const {
    LRESULT length = SendMessageW(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = SendMessageW(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void TComboBox::Place(const TControlParams& params) {
    const LRESULT selection = SendMessageA(Handle(), CB_GETEDITSEL, 0, 0);
    // An open list closes, as it does when the window moves.
    if (DroppedDown()) SendMessageA(Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    TWinControl::Place(params);
    ApplyDropDownHeight();
    // Closing the list and a new font select the whole text.
    SendMessageA(Handle(), CB_SETEDITSEL, 0, selection);
}

void TComboBox::SetDropDownCount(int rows) {
    dropDownCount_ = rows;
    ApplyDropDownHeight();
}

void TComboBox::SetItemHeight(int height) {
    itemHeight_ = height;
    const LRESULT selection = SendMessageA(Handle(), CB_GETEDITSEL, 0, 0);
    SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, height);
    ApplyDropDownHeight();
    SendMessageA(Handle(), CB_SETEDITSEL, 0, selection);
}

void TComboBox::SetDroppedWidth(int width) {
    // Wine takes a width narrower than the list's present one for none at all (the
    // box's own width); from that, any width at least the box's is taken.
    SendMessageA(Handle(), CB_SETDROPPEDWIDTH, 1, 0);
    SendMessageA(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

HWND TComboBox::EditHandle() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(Handle(), &info) ? info.hwndItem : nullptr;
}

void TComboBox::ApplyDropDownHeight() {
    // Classic combo boxes take the list's height from the window's height; version 6
    // takes the number of rows.
    SendMessageA(Handle(), CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
    RECT field;
    GetWindowRect(Handle(), &field);
    int fieldHeight = static_cast<int>(SendMessageA(Handle(), CB_GETITEMHEIGHT, WPARAM(-1), 0)) + 6;
    SetWindowPos(Handle(), nullptr, 0, 0, field.right - field.left,
                 fieldHeight + dropDownCount_ * itemHeight_ + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
