// Called after a write that must outlive the program. In the browser build the saved data lives
// in the browser's database, which takes a copy of the folder now; elsewhere the file system has
// already kept it.
#pragma once

#ifdef __EMSCRIPTEN__
#include "engine/web/browser.h"
#endif

namespace engine::storage {

inline void WriteKept() {
#ifdef __EMSCRIPTEN__
  web::KeepStorage();
#endif
}

}  // namespace engine::storage
