// How long the image gate takes to refuse what once hung or ballooned a decoder (the damaged
// album thumbnail, the file that starts like a JPEG), next to decoding a real picture and a
// screen-sized photo.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/image_io.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / "image_gate";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Decode(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::DecodeImage(bytes, "bench"));
    engine::Log::Clear();
  }
}

void RefuseDamagedThumbnail(benchmark::State& state) { Decode(state, Read(kCorpus / "damaged-thumbnail.png")); }
void RefuseFakeJpeg(benchmark::State& state) { Decode(state, Read(kCorpus / "fake.jpg")); }

engine::Texture Photo() {
  engine::Texture t(1920, 1080, "photo");
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      t.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 255});
  return t;
}

void DecodeScreenPng(benchmark::State& state) { Decode(state, engine::EncodePng(Photo(), engine::PngAlpha::Drop)); }
void DecodeScreenJpeg(benchmark::State& state) { Decode(state, engine::EncodeJpeg(Photo(), 100)); }

BENCHMARK(RefuseDamagedThumbnail)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefuseFakeJpeg)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeScreenPng)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeScreenJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
