#include "Bevel.h"

void TBevel::Paint(HDC dc) {
    // One-pixel lines: the highlight colour top and left, the shadow bottom and right.
    // The bottom-left corner is the highlight's; DrawEdge would give it to the shadow.
    RECT r = Bounds().Rect();
    UniquePen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    UniquePen dark(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    {
        TSelected pen(dc, light.get());
        MoveToEx(dc, r.left, r.bottom - 1, nullptr);
        LineTo(dc, r.left, r.top);
        LineTo(dc, r.right - 1, r.top);
    }
    TSelected pen(dc, dark.get());
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
}
