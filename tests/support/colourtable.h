#pragma once

#include <cstdint>
#include <vector>

namespace Reference {

// The screen pixel for each of the 65,536 16-bit colours, in the pixel format of a screen of
// `depth` bits (15, 16, 24 or 32) with the library's layouts as they stand: the table the
// frame was first converted through, built from the library's own colour calls. It shows each
// colour as a 16-bit window of the library did on an X display of that depth; the scaler's
// shifts must give exactly the same.
std::vector<uint32_t> colourTable(int depth);

} // namespace Reference
