#pragma once

#include "Control.h"

// A raised box frame.
class TBevel : public TControl {
  public:
    static constexpr TKind kKind = TKind::Bevel;
    TKind Kind() const override { return kKind; }
    void Paint(HDC dc) override;
};
