// The page's side of the browser build, in small pieces of JavaScript.
#include "engine/web/browser.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine::web {
namespace {

struct Storage {
  std::string folder;
  std::function<void()> ready;
  bool ready_called = false;
  bool writing = false;
  bool again = false;
};

Storage& S() {
  static Storage storage;
  return storage;
}

void StartWrite();

extern "C" EMSCRIPTEN_KEEPALIVE void pp_web_storage_written() {
  auto& s = S();
  s.writing = false;
  if (std::exchange(s.again, false)) {
    StartWrite();
  } else {
    EM_ASM({ Module.ppSaving = false; });
  }
}

// Module.ppSaving tells the page (and a check driving it) that a write is under way.
void StartWrite() {
  S().writing = true;
  EM_ASM({
    Module.ppSaving = true;
    FS.syncfs(false, function(err) {
      if (err) console.error('saving to the browser failed: ' + err);
      Module._pp_web_storage_written();
    });
  });
}

// Waits, on the page's loop, for the first read of the database to end.
void WaitForStorage(void*) {
  auto& s = S();
  if (s.ready_called || EM_ASM_INT({ return Module.ppStorageRead ? 1 : 0; }) == 0) return;
  s.ready_called = true;
  emscripten_cancel_main_loop();
  if (s.ready) std::exchange(s.ready, nullptr)();
}

}  // namespace

void WhenStorageReady(const std::string& folder, std::function<void()> ready) {
  auto& s = S();
  s.folder = folder;
  s.ready = std::move(ready);
  EM_ASM(
      {
        var folder = UTF8ToString($0);
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function(err) {
          if (err) console.error('reading the saved data failed: ' + err);
          Module.ppStorageRead = true;
        });
      },
      s.folder.c_str());
  // The game starts from a turn of the loop, where the browser hands control back between
  // frames; the frame loop that follows replaces this one.
  emscripten_set_main_loop_arg(WaitForStorage, nullptr, 0, true);
}

void KeepStorage() {
  auto& s = S();
  if (s.folder.empty()) return;
  if (s.writing) {
    s.again = true;
    return;
  }
  StartWrite();
}

bool IsTouchScreen() { return EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0; }

std::string PageOrigin() {
  // The text is made in the module's memory, which this side frees.
  char* origin = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
    var o = location.protocol === 'http:' || location.protocol === 'https:' ? location.origin : "";
    var n = lengthBytesUTF8(o) + 1;
    var p = _malloc(n);
    stringToUTF8(o, p, n);
    return p;
  })));
  std::string text = origin != nullptr ? origin : "";
  std::free(origin);
  return text;
}

void OpenInNewTab(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

void Download(const std::string& fileName, std::string_view bytes, const char* mimeType) {
  EM_ASM(
      {
        var blob = new Blob([HEAPU8.slice($1, $1 + $2)], {type : UTF8ToString($3)});
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString($0);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
      },
      fileName.c_str(), bytes.data(), bytes.size(), mimeType);
}

bool Share(const std::string& subject, const std::string& text) {
  return EM_ASM_INT(
             {
               if (!navigator.share) return 0;
               navigator.share({title : UTF8ToString($0), text : UTF8ToString($1)}).catch(function() {});
               return 1;
             },
             subject.c_str(), text.c_str()) != 0;
}

}  // namespace engine::web
