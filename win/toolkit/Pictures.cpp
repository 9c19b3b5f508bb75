#include "Pictures.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "Dynamic.h"

UniqueBitmap LoadJpegResource(const char* name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DWORD size = info ? SizeofResource(module, info) : 0;
    if (!data || !size) return {};

    UniqueHGLOBAL copy(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!copy) return {};
    if (void* p = GlobalLock(copy.get())) {
        std::memcpy(p, data, size);
        GlobalUnlock(copy.get());
    }
    // The picture support is loaded when the picture is decoded, not at start-up.
    using CreateStreamFn = HRESULT(WINAPI*)(HGLOBAL, BOOL, IStream**);
    using LoadPictureFn = HRESULT(WINAPI*)(IStream*, LONG, BOOL, REFIID, void**);
    auto createStream = ProcAddress<CreateStreamFn>("ole32.dll", "CreateStreamOnHGlobal");
    auto loadPicture = ProcAddress<LoadPictureFn>("oleaut32.dll", "OleLoadPicture");
    if (!createStream || !loadPicture) return {};
    ComPtr<IStream> stream;
    if (FAILED(createStream(copy.get(), FALSE, stream.put()))) return {};
    ComPtr<IPicture> picture;
    if (FAILED(loadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture,
                           reinterpret_cast<void**>(picture.put()))) ||
        !picture)
        return {};

    // The picture owns its bitmap; keep a copy of our own.
    OLE_HANDLE handle = 0;
    UniqueBitmap result;
    if (SUCCEEDED(picture->get_Handle(&handle)))
        result.reset(static_cast<HBITMAP>(CopyImage(
            reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0)));
    return result;
}

UniqueBitmap LoadBitmapResource(const char* name) {
    return UniqueBitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

UniqueImageList LoadMaskedGlyph(const char* name) {
    UniqueBitmap bitmap = LoadBitmapResource(name);
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap.get(), sizeof bm, &bm)) return {};
    COLORREF transparent;
    {
        UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
        TSelected selected(dc.get(), bitmap.get());
        transparent = GetPixel(dc.get(), 0, bm.bmHeight - 1);
    }
    UniqueImageList list(ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0));
    if (list) ImageList_AddMasked(list.get(), bitmap.get(), transparent);
    return list;
}
