// The region search and paint behind tap-to-colour: a scan-line fill over a picture's CPU pixels.
#pragma once

#include <vector>

#include "colouring/fill_barrier.h"
#include "platform/types.h"

namespace colouring {

// Bounding box of the painted pixels, x and y from the bottom-left; all zero when nothing was
// painted.
struct FillRegion {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width == 0 || height == 0; }
  friend constexpr bool operator==(const FillRegion&, const FillRegion&) = default;
};

// Two colours match when their r + g + b are equal; alpha plays no part.
constexpr int ChannelSum(engine::Rgba32 c) { return c.r + c.g + c.b; }

// Paints, in place, the four-connected region of pixels matching oldColor (by channel sum) that
// a left-walking scan-line fill from (x0, y0) reaches, with newColor. pixels holds width x height
// entries, row 0 at the bottom, index = y * width + x.
//
// The start pixel itself is not required to match: the scan walks left from it while pixels
// match, so when it does not, the run begins at its right-hand neighbour (if that matches) and
// the fill spreads from there; otherwise nothing is painted. Each pixel is painted at most once,
// also when newColor has oldColor's channel sum and painted pixels would still match.
//
// A start point outside the picture paints nothing; a buffer of the wrong size is refused with
// an error line. Cost follows the size of the region: state kept between calls (a visited
// bitmap for same-sum fills, the span stack) is per thread and cleared only where the last
// fill went.
FillRegion ScanFill(std::vector<engine::Rgba32>& pixels, int width, int height, int x0, int y0,
                    engine::Rgba32 oldColor, engine::Rgba32 newColor);

// ScanFill held by the barrier's lines as well: pixels under drawn lines never match, and the
// region spreads first between the walls (the lines widened by the gap radius, so a small gap
// does not let it through), then into the band the walls leave along the lines. A start on a
// drawn line paints nothing; a start too near the lines for the walls (a part narrower than the
// walls leave room for) fills as far as the lines themselves hold it, gaps or none. Cost follows
// the region as ScanFill's does, plus the band along its edge.
FillRegion ScanFillBounded(std::vector<engine::Rgba32>& pixels, int width, int height, int x0, int y0,
                           engine::Rgba32 oldColor, engine::Rgba32 newColor, const FillBarrier& barrier);

}  // namespace colouring
