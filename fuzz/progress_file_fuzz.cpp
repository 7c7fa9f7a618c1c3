// Fuzz target for the puzzle progress file: any bytes as "Veri.json", read as the puzzle's
// first step reads it, then a completion written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_folder.h"
#include "puzzle/item_veri_tabani.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EmptyFolder();
  engine::App::WriteFile(ItemVeriTabani::FilePath(), std::string_view(reinterpret_cast<const char*>(data), size));
  ItemVeriTabani store;
  store.IlkAdim();
  if (!store.database.empty()) store.VerileriGir(store.database.back(), 3);
  return 0;
}
