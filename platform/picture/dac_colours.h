// The DAC's colours as host pixels, kept from one present to the next and
// built again only when a DAC write changed them: the intro writes the DAC
// at the start and at the melt's end, and draws thousands of frames between.
#pragma once

#include <cstdint>

#include "platform/dac_state.h"
#include "platform/picture/colour_table.h"

namespace velokin {

class DacColours {
 public:
  // True when the table was built for this DAC state now: the first time,
  // or the DAC changed since. Every pixel shown with the old table is stale.
  bool Update(const DacState& dac) {
    if (built_ && dac.Version() == version_) {
      return false;
    }
    table_ = BuildColourTable(dac.Levels());
    version_ = dac.Version();
    built_ = true;
    return true;
  }
  const ColourTable& Table() const { return table_; }

 private:
  ColourTable table_{};
  uint64_t version_ = 0;
  bool built_ = false;
};

}  // namespace velokin
