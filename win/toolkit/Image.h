#pragma once

#include "Control.h"

// A picture drawn from its top-left corner at its own size, clipped to the control.
class TImage : public TControl {
  public:
    static constexpr TKind kKind = TKind::Image;
    TKind Kind() const override { return kKind; }
    void SetPicture(UniqueBitmap bitmap);
    HBITMAP Picture() const { return picture_.get(); }
    SIZE PictureSize() const { return size_; }
    void Paint(HDC dc) override;

  private:
    UniqueBitmap picture_;
    SIZE size_{0, 0};
};
