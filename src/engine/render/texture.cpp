// Textures and sprites: plain CPU data; the renderer uploads a texture when its version moves.
// A texture put away keeps its pixels as runs: a colouring picture is mostly flat areas, so it
// shrinks many times over, and it comes back bit for bit.
#include "platform/rendering.h"

#include <algorithm>

namespace engine {
namespace {

// The packed form is a list of words. A word with the top bit set starts a run: its low bits
// say how many times the pixel in the next word repeats. Otherwise the word says how many
// pixels follow as they are.
constexpr std::uint32_t kRunBit = 0x80000000u;
// Also the mask that strips the run bit again in Unpack.
constexpr std::uint32_t kMaxCount = kRunBit - 1;
// Shorter runs cost no less as plain pixels.
constexpr std::size_t kShortestRun = 3;

// Red goes in the lowest byte and alpha in the highest, on any host byte order. Pixel must stay
// the exact inverse, or a stowed texture comes back with changed colours.
std::uint32_t Word(Rgba32 p) {
  return static_cast<std::uint32_t>(p.r) | static_cast<std::uint32_t>(p.g) << 8 |
         static_cast<std::uint32_t>(p.b) << 16 | static_cast<std::uint32_t>(p.a) << 24;
}

Rgba32 Pixel(std::uint32_t w) {
  return {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w >> 16),
          static_cast<std::uint8_t>(w >> 24)};
}

// Length of the run starting at i, which must be a valid index. The result is at least 1, so
// Pack's loops move forward.
std::size_t RunAt(const std::vector<Rgba32>& px, std::size_t i) {
  std::size_t end = i + 1;
  while (end < px.size() && end - i < kMaxCount && px[end] == px[i]) ++end;
  return end - i;
}

// Alternates runs and plain stretches until every pixel is written. For example A A A A B C
// becomes five words: run bit with 4, A, then 2, B, C.
std::vector<std::uint32_t> Pack(const std::vector<Rgba32>& px) {
  std::vector<std::uint32_t> out;
  std::size_t i = 0;
  while (i < px.size()) {
    const std::size_t run = RunAt(px, i);
    if (run >= kShortestRun) {
      out.push_back(kRunBit | static_cast<std::uint32_t>(run));
      out.push_back(Word(px[i]));
      i += run;
      continue;
    }
    // Plain pixels up to where the next worthwhile run starts.
    const std::size_t head = out.size();
    // Holds the place of the count, which is known only after the stretch is scanned. It is found
    // again by index because push_back may move the buffer.
    out.push_back(0);
    std::size_t end = i;
    while (end < px.size() && end - i < kMaxCount) {
      const std::size_t next = RunAt(px, end);
      if (next >= kShortestRun) break;
      for (std::size_t k = 0; k < next; ++k) out.push_back(Word(px[end + k]));
      end += next;
    }
    out[head] = static_cast<std::uint32_t>(end - i);
    i = end;
  }
  return out;
}

}  // namespace

// The pixel count comes from the clamped members, not the arguments, so width_ and height_ must be
// declared before pixels_.
Texture::Texture(int width, int height, std::string name)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// A wrong pixel count changes nothing. Otherwise any packed form is dropped without unpacking,
// since the whole picture is replaced. The version does not move here.
bool Texture::SetPixels32(std::vector<Rgba32> pixels) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (pixels.size() != count) return false;
  packed_.clear();
  packed_.shrink_to_fit();
  pixels_ = std::move(pixels);
  return true;
}

Rgba32 Texture::GetPixel(int x, int y) const {
  Unstow();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

// Writes outside the picture are ignored. Neither the version nor the dirty box moves here;
// ApplyRect does that for a whole area at once.
void Texture::SetPixel(int x, int y, Rgba32 colour) {
  Unstow();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

// Swaps the plain pixels for the packed form, so that only one of the two holds the picture. The
// version stays, because the content is the same.
void Texture::Stow() {
  if (!packed_.empty() || pixels_.empty()) return;
  auto packed = Pack(pixels_);
  // Noise that does not shrink stays as it is.
  if (packed.size() >= pixels_.size()) return;
  packed.shrink_to_fit();
  packed_ = std::move(packed);
  // Swapping with a temporary frees the memory; clear() would keep the capacity, which heldBytes
  // counts.
  std::vector<Rgba32>().swap(pixels_);
}

// Call only while packed_ holds the picture: with it empty, the loop adds nothing and the pixels
// would be replaced by an empty list.
void Texture::Unpack() const {
  std::vector<Rgba32> px;
  px.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t i = 0; i < packed_.size();) {
    const std::uint32_t head = packed_[i++];
    if ((head & kRunBit) != 0) {
      px.insert(px.end(), head & kMaxCount, Pixel(packed_[i++]));
    } else {
      for (std::uint32_t k = 0; k < head; ++k) px.push_back(Pixel(packed_[i++]));
    }
  }
  pixels_ = std::move(px);
  std::vector<std::uint32_t>().swap(packed_);
}

std::size_t Texture::heldBytes() const {
  return pixels_.capacity() * sizeof(Rgba32) + packed_.capacity() * sizeof(std::uint32_t);
}

// The area is clipped to the texture first, and an empty result leaves the version alone. The
// dirty box grows to enclose old and new: {0, 0, 10, 10} joined with {20, 5, 4, 4} gives {0, 0,
// 24, 10}.
void Texture::ApplyRect(int x, int y, int w, int h) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  const std::uint64_t before = version_;
  version_ = NextVersion();
  Record(before, {x0, y0, x1 - x0, y1 - y0});
  // An empty box is replaced, not joined, because its corner would otherwise stretch the result.
  if (dirty_.width == 0 || dirty_.height == 0) {
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
    return;
  }
  const int dx0 = std::min(dirty_.x, x0), dy0 = std::min(dirty_.y, y0);
  const int dx1 = std::max(dirty_.x + dirty_.width, x1), dy1 = std::max(dirty_.y + dirty_.height, y1);
  dirty_ = {dx0, dy0, dx1 - dx0, dy1 - dy0};
}

// Expects version_ to be the new one already. When the list is full the oldest change falls out,
// so ChangedSince can no longer answer for the version before it.
void Texture::Record(std::uint64_t before, Region region) {
  if (changeCount_ == kChangesKept) {
    std::move(changes_.begin() + 1, changes_.end(), changes_.begin());
    --changeCount_;
  }
  changes_[changeCount_++] = {before, version_, region};
}

// Joins the regions of all changes made after the given version. With changes 5 to 6, 6 to 7 and 7
// to 8, asking for 6 joins the last two. An empty region means nothing changed; nullopt means the
// version is not in the list, so the extent is unknown.
std::optional<Texture::Region> Texture::ChangedSince(std::uint64_t version) const {
  if (version == version_) return Region{};
  // Starts inside out, so the first region sets all four sides.
  int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
  // Back from the newest change until the one made from that version.
  for (std::size_t i = changeCount_; i-- > 0;) {
    const Change& c = changes_[i];
    x0 = std::min(x0, c.region.x), y0 = std::min(y0, c.region.y);
    x1 = std::max(x1, c.region.x + c.region.width), y1 = std::max(y1, c.region.y + c.region.height);
    if (c.before == version) return Region{x0, y0, x1 - x0, y1 - y0};
  }
  return std::nullopt;
}

namespace {

// How much of source pixel i each of `to` target pixels covers, along one side of `from`.
struct Cover {
  // Source pixel that weights[0] belongs to; the others follow it in order.
  int first = 0;
  std::vector<float> weights;
};

// Each target pixel's weights add up to about 1. From 5 to 2 the step is 2.5: the first takes
// pixels 0, 1, 2 with 0.4, 0.4, 0.2, the second pixels 2, 3, 4 with 0.2, 0.4, 0.4.
std::vector<Cover> Covers(int from, int to) {
  std::vector<Cover> out(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / static_cast<double>(to);
  for (int t = 0; t < to; ++t) {
    const double lo = step * t, hi = step * (t + 1);
    Cover& c = out[static_cast<std::size_t>(t)];
    c.first = static_cast<int>(lo);
    for (int i = c.first; i < from && i < hi; ++i)
      c.weights.push_back(static_cast<float>((std::min<double>(hi, i + 1) - std::max<double>(lo, i)) / step));
  }
  return out;
}

}  // namespace

// Averages by area, across and then down, and never enlarges. For 1000 by 300 and a limit of 256
// the copy is 256 by 76; a very thin side stays at least 1.
std::shared_ptr<Texture> ShrunkCopy(const Texture& source, int maxSide) {
  const int w = source.width(), h = source.height();
  const int longest = std::max(w, h);
  if (longest <= maxSide || maxSide <= 0) return std::make_shared<Texture>(source);
  const int tw = std::max(1, static_cast<int>(static_cast<long long>(w) * maxSide / longest));
  const int th = std::max(1, static_cast<int>(static_cast<long long>(h) * maxSide / longest));
  const auto across = Covers(w, tw), down = Covers(h, th);
  const auto& px = source.GetPixels32();
  // Rows first, in alpha-weighted sums: r * a, g * a, b * a, a.
  std::vector<float> rows(static_cast<std::size_t>(tw) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < tw; ++x) {
      const Cover& c = across[static_cast<std::size_t>(x)];
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < c.weights.size(); ++k) {
        const Rgba32 p = px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(c.first) + k];
        // Weighting colour by alpha keeps the hidden colour of transparent pixels out of the
        // average.
        const float a = static_cast<float>(p.a) * c.weights[k];
        sum[0] += static_cast<float>(p.r) * a;
        sum[1] += static_cast<float>(p.g) * a;
        sum[2] += static_cast<float>(p.b) * a;
        sum[3] += a;
      }
      std::copy_n(sum, 4, rows.begin() + (static_cast<std::ptrdiff_t>(y) * tw + x) * 4);
    }
  auto out = std::make_shared<Texture>(tw, th, source.name());
  out->wrap = source.wrap;
  auto& dst = out->MutablePixels();
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
  for (int y = 0; y < th; ++y) {
    const Cover& c = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < tw; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < c.weights.size(); ++k)
        for (int ch = 0; ch < 4; ++ch)
          sum[ch] += rows[((static_cast<std::size_t>(c.first) + k) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x)) * 4 +
                          static_cast<std::size_t>(ch)] * c.weights[k];
      // Dividing by the summed alpha undoes the weighting. Half opaque red and half transparent
      // blue give a = 127.5, so the pixel is pure red with alpha 128. With no alpha there is
      // nothing to divide by.
      const float a = sum[3];
      dst[static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x)] =
          a > 0.0f ? Rgba32{byte(sum[0] / a), byte(sum[1] / a), byte(sum[2] / a), byte(a)} : Rgba32{};
    }
  }
  out->Apply();
  return out;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  // The name is read before the move below empties the pointer.
  s->name = texture ? texture->name() : std::string{};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace engine
