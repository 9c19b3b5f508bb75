// Owners for the Windows handles the program holds, one line per kind, and guards for
// the calls that come in pairs.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

#include "Shell.h"
#include "Unique.h"

// The release calls are wrapped: an imported function's address is no constant.
// clang-format off
namespace handles {
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void DeleteGdi(HGDIOBJ object) { DeleteObject(object); }
inline void DeleteMemoryDC(HDC dc) { DeleteDC(dc); }
inline void FreeGlobal(HGLOBAL memory) { GlobalFree(memory); }
inline void CloseFind(HANDLE search) { FindClose(search); }
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
inline void FinishDrop(HDROP drop) { shell::DragFinish(drop); }
inline void DestroyImageList(HIMAGELIST list) { ImageList_Destroy(list); }
inline void DestroyIconHandle(HICON icon) { DestroyIcon(icon); }
} // namespace handles

using UniqueHKEY = Unique<HKEY, handles::CloseKey>;
using UniqueFont = Unique<HFONT, handles::DeleteGdi>;
using UniqueBitmap = Unique<HBITMAP, handles::DeleteGdi>;
using UniquePen = Unique<HPEN, handles::DeleteGdi>;
using UniqueHGLOBAL = Unique<HGLOBAL, handles::FreeGlobal>;
using UniqueMemoryDC = Unique<HDC, handles::DeleteMemoryDC>;
using UniqueHandle = Unique<HANDLE, handles::CloseKernelHandle>;
// A dropped-files block, released with DragFinish.
using UniqueHDROP = Unique<HDROP, handles::FinishDrop>;
using UniqueImageList = Unique<HIMAGELIST, handles::DestroyImageList>;
using UniqueIcon = Unique<HICON, handles::DestroyIconHandle>;
// clang-format on

// A failed search is INVALID_HANDLE_VALUE, which is no constant expression and so
// cannot be the owner's empty value; the owner holds null for it instead.
class UniqueFindHandle : public Unique<HANDLE, handles::CloseFind> {
  public:
    UniqueFindHandle() = default;
    explicit UniqueFindHandle(HANDLE search)
        : Unique(search == INVALID_HANDLE_VALUE ? nullptr : search) {}
};

// A window's device context between GetDC and ReleaseDC.
class TWindowDC {
  public:
    explicit TWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~TWindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// Painting between BeginPaint and EndPaint.
class TPaintDC {
  public:
    explicit TPaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~TPaintDC() { EndPaint(window_, &paint_); }
    TPaintDC(const TPaintDC&) = delete;
    TPaintDC& operator=(const TPaintDC&) = delete;
    HDC get() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// An object selected into a device context until the guard goes.
class TSelected {
  public:
    TSelected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelected() { SelectObject(dc_, old_); }
    TSelected(const TSelected&) = delete;
    TSelected& operator=(const TSelected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// A COM interface pointer, released when the owner goes.
template <typename T> class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    T** put() {
        reset();
        return &p_;
    }
    void reset() {
        if (T* old = std::exchange(p_, nullptr)) old->Release();
    }

  private:
    T* p_ = nullptr;
};
