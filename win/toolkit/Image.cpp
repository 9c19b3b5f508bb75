#include "Image.h"

void TImage::SetPicture(UniqueBitmap bitmap) {
    picture_ = std::move(bitmap);
    BITMAP bm{};
    if (picture_ && GetObjectA(picture_.get(), sizeof bm, &bm)) size_ = {bm.bmWidth, bm.bmHeight};
}

void TImage::Paint(HDC dc) {
    if (!picture_) return;
    const TBounds& b = Bounds();
    UniqueMemoryDC memory(CreateCompatibleDC(dc));
    TSelected picture(memory.get(), picture_.get());
    // A mirrored form keeps the picture as it is drawn.
    const DWORD keep = (GetLayout(dc) & LAYOUT_RTL) ? NOMIRRORBITMAP : 0;
    BitBlt(dc, b.left, b.top, size_.cx < b.width ? size_.cx : b.width,
           size_.cy < b.height ? size_.cy : b.height, memory.get(), 0, 0, SRCCOPY | keep);
}
