// An edit field with a drop-down list.
#pragma once

#include "WinControl.h"

class TComboBox : public TWinControl {
  public:
    static constexpr TKind kKind = TKind::ComboBox;
    TKind Kind() const override { return kKind; }
    void Place(const TControlParams& params) override;
    void ClearItems() { SendMessageA(Handle(), CB_RESETCONTENT, 0, 0); }
    void AddItem(const std::wstring& text);
    int ItemCount() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }
    std::wstring Item(int index) const;
    int ItemIndex() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)); }
    void SetItemIndex(int index) {
        SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    bool DroppedDown() const { return SendMessageA(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
    int DropDownCount() const { return dropDownCount_; }
    // How many rows the drop-down list shows.
    void SetDropDownCount(int rows);
    void SetItemHeight(int height);
    // The width of the drop-down list; never less than the box's own.
    void SetDroppedWidth(int width);
    // Selects the whole text of the edit field.
    void SelectAll() { SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }
    // Handle of the edit field inside the box.
    HWND EditHandle() const;
    void Bind(TNotifyEvent event) override { OnChange = std::move(event); }
    // Enter and Esc only close an open list.
    bool WantsKey(WPARAM key) const override {
        return (key == VK_RETURN || key == VK_ESCAPE) && DroppedDown();
    }
    void Notify(int code) override;
    void HeldBack(int code) override;
    // Closes its drop-down list.
    void CloseUp() { SendMessageA(Handle(), CB_SHOWDROPDOWN, FALSE, 0); }
    // The drop-down list's window, which is not a child of the form.
    HWND ListHandle() const;
    TNotifyEvent OnChange;

  private:
    int dropDownCount_ = 8;
    int itemHeight_ = 13;
    void ApplyDropDownHeight();
};
