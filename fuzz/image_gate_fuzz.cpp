// Fuzz target for the image gate: any bytes through DecodeImage. Besides crashes and hangs
// (libFuzzer's -timeout), it stops on a decode whose peak heap use goes past 64 MB, measured by
// the address sanitizer's allocator around each call.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/image_io.h"
#include "platform/log.h"

namespace {

constexpr std::size_t kPeakBudget = 64u << 20;

std::size_t peak = 0;
bool measuring = false;
std::size_t largestPeak = 0;
std::size_t inputs = 0;

void Report() {
  std::fprintf(stderr, "image gate: %zu inputs, largest heap use of one decode %zu bytes\n", inputs, largestPeak);
}

void OnAllocate(const volatile void*, std::size_t) {
  if (!measuring) return;
  const std::size_t now = __sanitizer_get_current_allocated_bytes();
  if (now > peak) peak = now;
}

void OnFree(const volatile void*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
  std::atexit(Report);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t before = __sanitizer_get_current_allocated_bytes();
  peak = before;
  measuring = true;
  {
    const engine::ImageResult image =
        engine::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  }
  measuring = false;
  engine::Log::Clear();
  ++inputs;
  largestPeak = std::max(largestPeak, peak - before);
  if (peak - before > kPeakBudget) {
    std::fprintf(stderr, "image gate: one decode took %zu bytes at its peak\n", peak - before);
    __builtin_trap();
  }
  return 0;
}
