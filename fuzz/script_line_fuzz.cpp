// Fuzz target for the automation driver's script lines, against an empty world. The game is
// asked to quit first, so waits end at once; lines that write files or sleep are left out.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/driver/script_driver.h"
#include "engine/world.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  for (const char* word : {"dump", "screenshot", "stall"})
    if (script.find(word) != std::string::npos) return -1;  // not kept in the corpus
  fuzzing::EmptyFolder();
  engine::World world;
  engine::App::Quit();
  engine::ScriptDriver driver(world);
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) (void)driver.RunLine(line);
  engine::App::ResetForTests();
  engine::App::SetDataDir(fuzzing::Folder());
  engine::App::SetCacheDir(fuzzing::Folder());
  return 0;
}
