// Triangulation of polylines into smooth strokes: round or flat caps, round or mitred corners,
// widths and colours along the length, and a one-pixel soft edge all around for anti-aliasing.
#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/rendering.h"

namespace engine {

struct StrokeStyle {
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  const Gradient* gradient = nullptr;  // none: white
  RgbaF multiply = RgbaF::White();     // tint and material colour
  int capVertices = 0;                 // 0: flat ends, else round
  int cornerVertices = 0;              // 0: mitred corners, else round
  LineTextureMode textureMode = LineTextureMode::Stretch;
  // The soft edge's width, in the units of the points: one output pixel. Arcs are also divided
  // finely enough at this scale to look round.
  float feather = 0.01f;
};

// Appends a triangle list in the units of `points` (positions are not projected). Consecutive
// points closer than a twentieth of the feather count as one. A single point (or several at one
// place) becomes a round dot when the style has round caps, else nothing.
void BuildStroke(std::span<const Vec2> points, const StrokeStyle& style, std::vector<DrawVertex>& out);

}  // namespace engine
