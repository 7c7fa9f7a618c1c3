// Fuzz target for the configuration reader: any bytes as the configuration file.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz_folder.h"
#include "platform/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EmptyFolder();
  const auto file = fuzzing::Folder() / "fuzz.conf";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  (void)engine::LoadConfig(file);
  return 0;
}
