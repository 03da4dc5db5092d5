// The unit of a network's road lengths: a mileage file's whole miles, or an imported network's whole metres.
#pragma once

namespace velmar {

enum class LengthUnit { kMiles, kMetres };

}  // namespace velmar
