// Painting from signed distances (negative inside), anti-aliased over about one pixel. Each
// shape is drawn in a design space of -1..1 across its texture.
#include "scenes/scoreboard_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources.h"

namespace scenes::scoreboard_art {
namespace {

using Distance = std::function<float(float x, float y)>;

// Samples the distance at each pixel's centre and turns it into alpha: half a pixel inside the
// edge or deeper gives 1, on the edge 0.5, half a pixel outside or farther 0. The distance must
// therefore be in units where the texture's shorter side spans 2.
std::shared_ptr<engine::Sprite> Paint(int width, int height, const Distance& distance) {
  auto texture = std::make_shared<engine::Texture>(width, height);
  std::vector<engine::Rgba32> pixels(static_cast<size_t>(width * height));
  const float pixel = 2.0f / static_cast<float>(std::min(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
      // Texture rows count from the bottom, so v grows upward and the shapes can be written with y
      // up.
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
      const float coverage = std::clamp(0.5f - distance(u, v) / pixel, 0.0f, 1.0f);
      // The colour stays white even where alpha is 0, so a tint applies evenly and only the alpha
      // shapes the edge.
      pixels[static_cast<size_t>(y * width + x)] = {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255.0f))};
    }
  }
  texture->SetPixels32(std::move(pixels));
  texture->Apply();
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

// The name is the cache key, so it has to carry every parameter that changes the picture;
// otherwise two shapes would share one sprite.
std::shared_ptr<engine::Sprite> Kept(const std::string& name, const std::function<std::shared_ptr<engine::Sprite>()>& paint) {
  return engine::Resources::MadeSprite("scoreboard " + name, paint);
}

}  // namespace

namespace {

// A card of `ratio` : 1, lying or standing; distances in half-widths of its short side.
std::shared_ptr<engine::Sprite> Card(int ratio, bool standing) {
  // Clamped before the key is built, so a ratio of 0 and a ratio of 1 both use "card:1".
  ratio = std::clamp(ratio, 1, 20);
  const std::string key = std::string(standing ? "standing card:" : "card:") + std::to_string(ratio);
  return Kept(key, [ratio, standing] {
    const float half = static_cast<float>(ratio);
    const auto distance = [half, standing](float x, float y) {
      const float along = standing ? y : x;
      const float across = standing ? x : y;
      const float radius = 0.6f;
      // The long axis is stretched to the short side's units. With ratio 4, the middle of a long
      // edge has qx = -3.4 and qy = 0.6, which gives 0.6 - 0.6 = 0, exactly on the edge.
      const float qx = std::abs(along * half) - half + radius;
      const float qy = std::abs(across) - 1.0f + radius;
      return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    return standing ? Paint(48, 48 * ratio, distance) : Paint(48 * ratio, 48, distance);
  });
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedCard(int widthToHeight) { return Card(widthToHeight, false); }
std::shared_ptr<engine::Sprite> StandingCard(int heightToWidth) { return Card(heightToWidth, true); }

std::shared_ptr<engine::Sprite> Star() {
  // Five points, y up; a closed outline of ten corners, signed by the even-odd rule.
  return Kept("star", [] {
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 10; ++i) {
      const float angle = std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
      const float radius = i % 2 == 0 ? 0.98f : 0.46f;
      // The tips reach 0.98 up but only about 0.79 down; the shift makes that 0.92 and 0.85, which
      // centres the star better.
      corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle) - 0.06f);
    }
    return Paint(128, 128, [corners](float x, float y) {
      float nearest = 1e9f;
      bool inside = false;
      // Starting j at the last corner closes the outline.
      for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [ax, ay] = corners[j];
        const auto [bx, by] = corners[i];
        const float ex = bx - ax, ey = by - ay;
        const float h = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(x - ax - ex * h, y - ay - ey * h));
        // Only edges with one end above y pass the first test, so by - ay is not zero in the
        // division.
        if ((ay > y) != (by > y) && x < ax + (y - ay) / (by - ay) * ex) inside = !inside;
      }
      return inside ? -nearest : nearest;
    });
  });
}

std::shared_ptr<engine::Sprite> Disc() {
  return Kept("disc", [] { return Paint(96, 96, [](float x, float y) { return std::hypot(x, y) - 0.96f; }); });
}

std::shared_ptr<engine::Sprite> Arc() {
  return Kept("arc", [] {
    return Paint(128, 128, [](float x, float y) {
      const float ring = std::abs(std::hypot(x, y) - 0.75f) - 0.16f;
      // Three quarters of the ring; the missing quarter makes the turn visible.
      const bool gap = x > 0.0f && y > 0.0f;
      // Round ends for the ring, centred where it meets the gap. On the border y = 0 the cap and
      // the ring give the same distance, so no seam shows.
      const float capA = std::hypot(x - 0.75f, y) - 0.16f;
      const float capB = std::hypot(x, y - 0.75f) - 0.16f;
      return gap ? std::min(capA, capB) : ring;
    });
  });
}

}  // namespace scenes::scoreboard_art
