// Strokes are built from "stations": cross-sections along the line, each with a centre and an
// offset direction for its left and its right edge. Caps and round corners are runs of stations
// whose edge directions turn, so one loop joins everything into a strip of core quads with a
// feathered quad along either edge; the outer feather vertices have alpha 0.
#include "engine/render/stroke_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Inner corner points move out by at most this many half-widths, so a hairpin turn does not
// throw a spike across the screen.
constexpr float kInnerMiterLimit = 4.0f;
// Outer corners sharper than this (as a miter length in half-widths) are bevelled.
constexpr float kOuterMiterLimit = 2.0f;
// Largest gap between an arc and its chords, in output pixels: below what the eye can tell.
constexpr float kArcTolerancePixels = 0.25f;
constexpr int kMaxArcSegments = 96;
// A tiled line longer than this many repetitions is not cut at each one (the renderer cuts).
constexpr float kMaxTileCuts = 4096;

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }  // left of the direction
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Normalised(Vec2 v) {
  const float l = v.Length();
  return l > 0 ? v / l : Vec2{1, 0};
}
Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

struct Station {
  Vec2 centre;
  Vec2 left;   // offset direction of the left edge (length 1, or more at a miter)
  Vec2 right;  // the same for the right edge
  float halfWidth = 0;
  RgbaF colour;
  float u = 0;
};

struct PathPoint {
  Vec2 p;
  float s = 0;  // length from the start
};

class Builder {
 public:
  Builder(const StrokeStyle& style, std::vector<DrawVertex>& out) : style_(style), out_(out) {}

  void Build(std::span<const Vec2> input) {
    if (!Prepare(input)) return;
    const std::size_t n = path_.size();
    AddStartCap();
    stations_.push_back(Plain(0, Perp(dirs_.front())));
    for (std::size_t i = 1; i + 1 < n; ++i) AddCorner(i);
    stations_.push_back(Plain(n - 1, Perp(dirs_.back())));
    AddEndCap();
    out_.reserve(out_.size() + stations_.size() * 18);
    for (std::size_t i = 0; i + 1 < stations_.size(); ++i) Emit(stations_[i], stations_[i + 1]);
  }

 private:
  // Drops repeated points, inserts points where the gradient has keys (so a long straight
  // segment still shows every colour), and works out directions and lengths.
  bool Prepare(std::span<const Vec2> input) {
    const float eps = std::max(style_.feather * 0.05f, 1e-7f);
    for (const Vec2& p : input) {
      if (path_.empty()) {
        path_.push_back({p, 0});
      } else if (const float d = Vec2::Distance(p, path_.back().p); d > eps) {
        path_.push_back({p, path_.back().s + d});
      }
    }
    if (path_.empty()) return false;
    if (path_.size() == 1) {
      if (style_.capVertices <= 0) return false;
      path_.push_back(path_.front());  // a dot: two caps around one point
      dirs_ = {{1, 0}};
      length_ = 0;
      return true;
    }
    length_ = path_.back().s;
    InsertCuts();
    for (std::size_t i = 0; i + 1 < path_.size(); ++i) dirs_.push_back(Normalised(path_[i + 1].p - path_[i].p));
    return true;
  }

  // Extra points where the gradient has keys (so that a long straight segment still shows every
  // colour) and, when tiling, where one repetition of the texture ends and the next begins (so
  // that no triangle spans two, and the renderer never has to cut one).
  void InsertCuts() {
    std::vector<float> cuts;
    if (style_.gradient != nullptr) {
      for (const auto& k : style_.gradient->colorKeys)
        if (k.time > 0 && k.time < 1) cuts.push_back(k.time * length_);
      for (const auto& k : style_.gradient->alphaKeys)
        if (k.time > 0 && k.time < 1) cuts.push_back(k.time * length_);
    }
    const float repeat = 0.5f * (style_.startWidth + style_.endWidth);
    if (style_.textureMode == LineTextureMode::Tile && repeat > 0 && length_ / repeat < kMaxTileCuts)
      for (float s = repeat; s < length_; s += repeat) cuts.push_back(s);
    if (cuts.empty()) return;
    std::sort(cuts.begin(), cuts.end());
    std::vector<PathPoint> out;
    std::size_t c = 0;
    for (std::size_t i = 0; i < path_.size(); ++i) {
      if (i > 0) {
        const PathPoint a = path_[i - 1], b = path_[i];
        // A cut right next to a point would only make a sliver between two stations.
        const float eps = style_.feather * 0.5f;
        for (; c < cuts.size() && cuts[c] < b.s; ++c) {
          if (cuts[c] <= a.s + eps || cuts[c] >= b.s - eps) continue;
          const float f = (cuts[c] - a.s) / (b.s - a.s);
          out.push_back({Vec2::Lerp(a.p, b.p, f), cuts[c]});
        }
      }
      out.push_back(path_[i]);
    }
    path_ = std::move(out);
  }

  float T(float s) const { return length_ > 0 ? s / length_ : 0.0f; }
  float HalfWidthAt(float s) const {
    return 0.5f * std::max(0.0f, style_.startWidth + (style_.endWidth - style_.startWidth) * T(s));
  }
  RgbaF ColourAt(float s) const {
    const RgbaF g = style_.gradient != nullptr ? style_.gradient->Evaluate(T(s)) : RgbaF::White();
    const RgbaF& m = style_.multiply;
    return {g.r * m.r, g.g * m.g, g.b * m.b, g.a * m.a};
  }
  float U(float s) const {
    if (style_.textureMode == LineTextureMode::Tile) {
      const float mean = 0.5f * (style_.startWidth + style_.endWidth);
      return mean > 0 ? s / mean : 0.0f;
    }
    return std::clamp(T(s), 0.0f, 1.0f);
  }

  Station Plain(std::size_t i, Vec2 normal) const {
    const float s = path_[i].s;
    return {path_[i].p, normal, normal * -1.0f, HalfWidthAt(s), ColourAt(s), U(s)};
  }

  // Enough segments that no chord strays from the arc by more than the tolerance.
  int ArcSegments(float radians, float radius, int requestedPerHalfTurn) const {
    const float rPixels = radius / std::max(style_.feather, 1e-9f);
    float step = kPi / 2;
    if (rPixels > kArcTolerancePixels) step = 2.0f * std::acos(1.0f - kArcTolerancePixels / rPixels);
    int n = static_cast<int>(std::ceil(radians / std::max(step, 1e-3f)));
    n = std::max(n, static_cast<int>(std::ceil(static_cast<float>(requestedPerHalfTurn) * radians / kPi)));
    return std::clamp(n, 1, kMaxArcSegments);
  }

  // A half disc in front of the end, as stations from the tip round to the full width: the edge
  // directions sweep from straight ahead to the sides.
  void CapStations(std::size_t i, Vec2 ahead, bool atStart) {
    const Station base = Plain(i, Perp(dirs_[atStart ? 0 : dirs_.size() - 1]));
    const int k = ArcSegments(kPi / 2, base.halfWidth + style_.feather / 2, style_.capVertices);
    for (int j = 0; j < k; ++j) {
      const int step = atStart ? j : k - 1 - j;
      const float phi = static_cast<float>(step) / static_cast<float>(k) * (kPi / 2);
      const Vec2 along = ahead * std::cos(phi);
      Station st = base;
      st.left = along + base.left * std::sin(phi);
      st.right = along + base.right * std::sin(phi);
      st.u = U(path_[i].s + Dot(ahead, dirs_[atStart ? 0 : dirs_.size() - 1]) * base.halfWidth * std::cos(phi));
      stations_.push_back(st);
    }
  }

  // A flat end still gets a soft edge: a station half a pixel beyond it with nothing drawn.
  void FadeStation(std::size_t i, Vec2 ahead) {
    Station st = Plain(i, Perp(dirs_[i == 0 ? 0 : dirs_.size() - 1]));
    st.centre = st.centre + ahead * (style_.feather * 0.5f);
    st.colour.a = 0;
    stations_.push_back(st);
  }

  void AddStartCap() {
    const Vec2 back = dirs_.front() * -1.0f;
    if (style_.capVertices > 0) {
      CapStations(0, back, true);
    } else {
      FadeStation(0, back);
    }
  }

  void AddEndCap() {
    const Vec2 ahead = dirs_.back();
    if (style_.capVertices > 0) {
      CapStations(path_.size() - 1, ahead, false);
    } else {
      FadeStation(path_.size() - 1, ahead);
    }
  }

  void AddCorner(std::size_t i) {
    const Vec2 din = dirs_[i - 1], dout = dirs_[i];
    const Vec2 nin = Perp(din), nout = Perp(dout);
    const float turn = Cross(din, dout);
    const float cosTurn = Dot(din, dout);
    Station base = Plain(i, nin);
    if (cosTurn > 0.9999f) {  // straight on
      const Vec2 m = Normalised(nin + nout);
      const float scale = 1.0f / std::max(Dot(m, nin), 0.5f);
      base.left = m * scale;
      base.right = m * -scale;
      stations_.push_back(base);
      return;
    }
    const Vec2 mSum = nin + nout;
    const bool hairpin = mSum.Length() < 1e-4f;
    const Vec2 m = hairpin ? din : Normalised(mSum);
    const float miter = hairpin ? kInnerMiterLimit : 1.0f / std::max(Dot(m, nin), 1e-4f);
    // Turning left puts the left edge inside the corner.
    const bool leftInside = turn > 0;
    const Vec2 inner = (leftInside ? m : m * -1.0f) * std::min(miter, kInnerMiterLimit);
    const Vec2 outerFrom = leftInside ? nin * -1.0f : nin;
    const Vec2 outerTo = leftInside ? nout * -1.0f : nout;
    auto push = [&](Vec2 outer) {
      Station st = base;
      (leftInside ? st.left : st.right) = inner;
      (leftInside ? st.right : st.left) = outer;
      stations_.push_back(st);
    };
    // A bend so slight that a mitre strays from the round corner by less than the arc tolerance
    // looks the same either way, and costs one station instead of several.
    const bool slight = (miter - 1.0f) * (base.halfWidth + style_.feather / 2) < kArcTolerancePixels * style_.feather;
    if (style_.cornerVertices > 0 && !slight) {
      const float angle = std::atan2(Cross(outerFrom, outerTo), Dot(outerFrom, outerTo));
      const int k = ArcSegments(std::abs(angle), base.halfWidth + style_.feather / 2, style_.cornerVertices);
      for (int j = 0; j <= k; ++j) push(Rotate(outerFrom, angle * static_cast<float>(j) / static_cast<float>(k)));
    } else if (miter <= kOuterMiterLimit || slight) {
      push((leftInside ? m * -1.0f : m) * miter);
    } else {
      push(outerFrom);
      push(outerTo);
    }
  }

  struct Edge {
    Vec2 in, out;
    float vIn, vOut;
  };

  void Emit(const Station& a, const Station& b) {
    if (a.centre == b.centre && a.left == b.left && a.right == b.right) return;
    const float f = style_.feather;
    auto ring = [f](const Station& s) {
      const float inner = std::max(s.halfWidth - f / 2, 0.0f);
      const float outer = s.halfWidth + f / 2;
      // Lines thinner than a pixel cover it only partly: fade instead of vanishing.
      const float coverage = std::min(1.0f, 2.0f * s.halfWidth / f);
      const float vEdge = (outer - inner) / (2.0f * outer);
      struct Ring {
        Edge left, right;
        RgbaF solid, clear;
        float u;
      } r{{s.centre + s.left * inner, s.centre + s.left * outer, vEdge, 0.0f},
          {s.centre + s.right * inner, s.centre + s.right * outer, 1.0f - vEdge, 1.0f},
          {s.colour.r, s.colour.g, s.colour.b, s.colour.a * coverage},
          {s.colour.r, s.colour.g, s.colour.b, 0.0f},
          s.u};
      return r;
    };
    const auto ra = ring(a), rb = ring(b);
    auto v = [](Vec2 p, RgbaF c, float u, float vv) { return DrawVertex{p, c, {u, vv}}; };
    const std::size_t at = out_.size();
    out_.resize(at + 18);
    DrawVertex* o = out_.data() + at;
    auto quad = [&o](const DrawVertex& p0, const DrawVertex& p1, const DrawVertex& p2, const DrawVertex& p3) {
      o[0] = p0;
      o[1] = p1;
      o[2] = p2;
      o[3] = p0;
      o[4] = p2;
      o[5] = p3;
      o += 6;
    };
    const DrawVertex aLi = v(ra.left.in, ra.solid, ra.u, ra.left.vIn), aRi = v(ra.right.in, ra.solid, ra.u, ra.right.vIn);
    const DrawVertex bLi = v(rb.left.in, rb.solid, rb.u, rb.left.vIn), bRi = v(rb.right.in, rb.solid, rb.u, rb.right.vIn);
    const DrawVertex aLo = v(ra.left.out, ra.clear, ra.u, 0.0f), aRo = v(ra.right.out, ra.clear, ra.u, 1.0f);
    const DrawVertex bLo = v(rb.left.out, rb.clear, rb.u, 0.0f), bRo = v(rb.right.out, rb.clear, rb.u, 1.0f);
    const bool core = a.halfWidth > f / 2 || b.halfWidth > f / 2;
    if (core) quad(aLi, aRi, bRi, bLi);
    quad(aLo, aLi, bLi, bLo);
    quad(aRi, aRo, bRo, bRi);
    if (!core) out_.resize(out_.size() - 6);
  }

  const StrokeStyle& style_;
  std::vector<DrawVertex>& out_;
  std::vector<PathPoint> path_;
  std::vector<Vec2> dirs_;
  std::vector<Station> stations_;
  float length_ = 0;
};

}  // namespace

void BuildStroke(std::span<const Vec2> points, const StrokeStyle& style, std::vector<DrawVertex>& out) {
  Builder(style, out).Build(points);
}

}  // namespace engine
