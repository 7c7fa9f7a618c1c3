// Build step for the colouring pictures, run on rendered PNGs:
//
//   line_art threshold IN.png OUT.png
//     Every pixel becomes opaque pure black or pure white, so a flood fill stops exactly at
//     the lines and leaves no grey seam. Pinholes (a few white pixels enclosed where two lines
//     meet at a sharp angle) become black: they are not regions anyone drew.
//
//   line_art parts LINE.png OUT_FOLDER NAME=FOOTPRINT.png ...
//     Cuts the thresholded line picture into colourable part sprites. Each footprint is one
//     part rendered alone, listed from the back of the picture to the front. A part keeps only
//     the pixels no part in front of it covers, so the sprites tile the picture without
//     overlapping and stack correctly in any draw order; each carries the lines inside it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"

namespace {

using engine::Rgba32;
using engine::Texture;

constexpr Rgba32 kInk{0, 0, 0, 255};
constexpr Rgba32 kPaper{255, 255, 255, 255};
constexpr Rgba32 kClear{255, 255, 255, 0};  // white, so filtering at the edge adds no dark fringe
// Half coverage: the edge of a line lands where the renderer put its geometric edge.
constexpr int kHalf = 128;
// White specks up to this many pixels are rasterisation pinholes, far below any drawn region.
constexpr int kPinhole = 16;

bool IsInk(Rgba32 p) {
  // The pixel as seen over white paper, then its luminance (ITU-R BT.601 weights).
  const auto over = [&](int c) { return (c * p.a + 255 * (255 - p.a)) / 255; };
  const int luminance = (299 * over(p.r) + 587 * over(p.g) + 114 * over(p.b)) / 1000;
  return luminance < kHalf;
}

std::shared_ptr<Texture> Load(const std::string& file) {
  auto image = engine::LoadImageFile(file);
  return image.texture;
}

bool Save(const Texture& texture, const std::filesystem::path& file) {
  const std::string png = engine::EncodePng(texture);
  return !png.empty() && engine::App::WriteFile(file, png);
}

// Blackens every 4-connected white region of at most kPinhole pixels.
void FillPinholes(Texture& picture) {
  auto& px = picture.MutablePixels();
  const int w = picture.width();
  const int count = static_cast<int>(px.size());
  std::vector<bool> seen(px.size(), false);
  std::vector<int> region;
  std::vector<int> stack;
  for (int start = 0; start < count; ++start) {
    if (seen[static_cast<std::size_t>(start)] || px[static_cast<std::size_t>(start)] != kPaper) continue;
    region.clear();
    stack.assign(1, start);
    seen[static_cast<std::size_t>(start)] = true;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      region.push_back(i);
      const int x = i % w;
      for (int n : {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, i - w, i + w}) {
        if (n < 0 || n >= count) continue;
        const auto un = static_cast<std::size_t>(n);
        if (seen[un] || px[un] != kPaper) continue;
        seen[un] = true;
        stack.push_back(n);
      }
    }
    if (static_cast<int>(region.size()) <= kPinhole) {
      for (int i : region) px[static_cast<std::size_t>(i)] = kInk;
    }
  }
}

int Threshold(const std::string& in, const std::string& out) {
  auto picture = Load(in);
  if (!picture) return 1;
  for (Rgba32& p : picture->MutablePixels()) p = IsInk(p) ? kInk : kPaper;
  FillPinholes(*picture);
  return Save(*picture, out) ? 0 : 1;
}

int Parts(const std::string& linePath, const std::filesystem::path& folder, const std::vector<std::string_view>& arguments) {
  auto line = Load(linePath);
  if (!line) return 1;
  struct Part {
    std::string name;
    std::shared_ptr<Texture> footprint;
  };
  std::vector<Part> parts;
  for (std::string_view argument : arguments) {
    const auto eq = argument.find('=');
    if (eq == std::string_view::npos || eq == 0) {
      engine::Log::Error("line_art: a part is NAME=FOOTPRINT.png, not " + std::string(argument));
      return 2;
    }
    auto footprint = Load(std::string(argument.substr(eq + 1)));
    if (!footprint) return 1;
    if (footprint->width() != line->width() || footprint->height() != line->height()) {
      engine::Log::Error("line_art: " + std::string(argument) + " is not the size of the line picture");
      return 1;
    }
    parts.push_back({std::string(argument.substr(0, eq)), footprint});
  }

  const auto& ink = line->GetPixels32();
  std::vector<bool> claimed(ink.size(), false);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    Texture sprite(line->width(), line->height(), it->name);
    auto& out = sprite.MutablePixels();
    const auto& covered = it->footprint->GetPixels32();
    for (std::size_t i = 0; i < out.size(); ++i) {
      // A line's outer edge is black in the line picture from half coverage on, which the
      // footprint's rounding may put a shade lower; any coverage keeps such a pixel.
      const bool covers = ink[i] == kInk ? covered[i].a > 0 : covered[i].a >= kHalf;
      out[i] = covers && !claimed[i] ? ink[i] : kClear;
      if (covers) claimed[i] = true;
    }
    if (!Save(sprite, folder / (it->name + ".png"))) return 1;
  }
  return 0;
}

int Usage() {
  std::fputs(
      "usage: line_art threshold IN.png OUT.png\n"
      "       line_art parts LINE.png OUT_FOLDER NAME=FOOTPRINT.png ...\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEcho(true);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "threshold") return Threshold(std::string(args[1]), std::string(args[2]));
  if (args.size() >= 4 && args[0] == "parts") {
    return Parts(std::string(args[1]), std::filesystem::path(args[2]), {args.begin() + 3, args.end()});
  }
  return Usage();
}
