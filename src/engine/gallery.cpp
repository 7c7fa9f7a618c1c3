// The desktop gallery: album folders under the user's pictures folder; the platform's atomic
// file rewrite does the writing, so a saved image is whole or absent.
#include "platform/gallery.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/world.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/browser.h"
#endif
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kReplacement = '_';
// A taken name gets " (2)", " (3)", ... before its extension; past this many the save is refused.
constexpr int kMaxCopies = 9999;

std::optional<fs::path>& ChosenDir() {
  static std::optional<fs::path> dir;
  return dir;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

GalleryPermission Deny(const std::string& reason) {
  Log::Error("cannot save to the gallery: " + reason);
  return GalleryPermission::Denied;
}

// The first name in the folder that no file has yet: the name itself, or the name numbered.
std::optional<fs::path> FreeName(const fs::path& folder, const std::string& name) {
  const fs::path plain = folder / name;
  std::error_code ec;
  if (!fs::exists(plain, ec) && !ec) return plain;
  const fs::path stem = fs::path(name).stem(), extension = fs::path(name).extension();
  for (int copy = 2; copy <= kMaxCopies; ++copy) {
    const fs::path numbered = folder / (stem.string() + " (" + std::to_string(copy) + ")" + extension.string());
    if (!fs::exists(numbered, ec) && !ec) return numbered;
  }
  return std::nullopt;
}

}  // namespace

std::string_view ToString(GalleryPermission permission) {
  return permission == GalleryPermission::Granted ? "Granted" : "Denied";
}

std::string Gallery::SafeName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '/' || c == '\\' || c == '\0') {
      out += kReplacement;
    } else if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
      out += kReplacement;
      out += kReplacement;
      ++i;
    } else {
      out += c;
    }
  }
  // "" and "." would name the folder itself.
  if (out.empty() || out == ".") out = std::string(1, kReplacement);
  return out;
}

void Gallery::SetPicturesDir(fs::path dir) {
  if (dir.empty()) {
    ChosenDir().reset();
  } else {
    ChosenDir() = std::move(dir);
  }
}

fs::path Gallery::PicturesDir() {
  if (ChosenDir()) return *ChosenDir();
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg != nullptr && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return fs::path(home) / "Pictures";
  return fs::current_path() / "Pictures";
}

GalleryPermission Gallery::SaveImage(const Texture& image, std::string album, std::string fileName, int jpegQuality) {
  const std::string name = SafeName(fileName);
  const std::string extension = Lower(fs::path(name).extension().string());
  const bool jpeg = extension == ".jpg" || extension == ".jpeg";
  if (!jpeg && extension != ".png") return Deny("'" + name + "' is neither a .jpg nor a .png name");

  const fs::path folder = PicturesDir() / SafeName(album);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Deny("cannot create folder '" + folder.string() + "': " + ec.message());

  // A picture saved earlier, in this run or another, is the child's: never written over.
  const auto file = FreeName(folder, name);
  if (!file) return Deny("every name like '" + name + "' is taken in '" + folder.string() + "'");

  const std::string bytes = jpeg ? EncodeJpeg(image, jpegQuality) : EncodePng(image);
  if (bytes.empty()) return GalleryPermission::Denied;  // the encoder has logged why
  if (!App::WriteFile(*file, bytes)) return GalleryPermission::Denied;  // logged too
#ifdef __EMSCRIPTEN__
  // A page has no pictures folder of the player's: the photo is handed over as a download.
  web::Download(file->filename().string(), bytes, jpeg ? "image/jpeg" : "image/png");
#endif
  return GalleryPermission::Granted;
}

// Every test starts with the default pictures folder.
[[maybe_unused]] const bool kResetForEachTest = (ResetForEachTest([] { Gallery::SetPicturesDir({}); }), true);

}  // namespace engine
