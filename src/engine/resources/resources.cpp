// The resource registry: finds the asset folder the build made, and loads and caches pictures,
// sprites and sounds by resource path.
#include "platform/resources.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>

#include "platform/image_io.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr const char* kPictureExtension = ".png";
constexpr const char* kSoundExtension = ".wav";
// build/src/pictureplay and build/tests/engine_tests both reach build/assets one level up; two
// more levels leave room for nested build layouts.
constexpr int kSearchLevels = 4;
// An installed tree keeps the executable in PREFIX/bin and the assets in PREFIX/share/pictureplay.
constexpr const char* kInstalledFolder = "../share/pictureplay";

struct State {
  std::filesystem::path configured;  // from SetRoot
  std::optional<std::filesystem::path> root;  // the search result, empty path when it failed
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
};

State& TheState() {
  static State state;
  return state;
}

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path Search() {
  if (const char* env = std::getenv(Resources::kRootVariable); env != nullptr && *env != '\0') {
    if (IsFolder(env)) return env;
    Log::Error(std::string("Game assets not found: ") + Resources::kRootVariable + " names " + env +
               ", which is not a folder");
    return {};
  }
  const auto start = ExecutableFolder();
  // The installed tree first, so that an install unpacked inside a build folder uses its own.
  const auto installed = (start / kInstalledFolder).lexically_normal();
  if (!start.empty() && IsFile(installed / Resources::kMarkerFile)) return installed;
  auto folder = start;
  for (int level = 0; level < kSearchLevels && !folder.empty(); ++level) {
    const auto candidate = folder / "assets";
    if (IsFile(candidate / Resources::kMarkerFile)) return candidate;
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  Log::Error("Game assets not found: neither an installed one (" + installed.string() +
             ") nor a built asset folder next to " + start.string() + "; build the game, or set " +
             Resources::kRootVariable + " to the game's assets folder");
  return {};
}

// The file behind a resource path, or empty for a path that would leave the asset folder.
std::filesystem::path FileOf(std::string_view path, const char* extension) {
  const auto root = Resources::Root();
  if (root.empty() || path.empty()) return {};
  const std::filesystem::path relative{std::string(path)};
  if (relative.is_absolute()) return {};
  for (const auto& part : relative) {
    if (part == "..") return {};
  }
  return root / (std::string(path) + extension);
}

template <typename T>
std::shared_ptr<T> Cached(const std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, std::string_view path) {
  const auto it = cache.find(path);
  return it == cache.end() ? nullptr : it->second;
}

void ReportMissing(std::string_view path) {
  // Without a root the search has already said why; one line per load would only repeat it.
  if (!Resources::Root().empty()) Log::Error("Resource not found: " + std::string(path));
}

// The picture behind a resource path, decoded afresh; none (and an error line) when missing or
// damaged.
std::shared_ptr<Texture> DecodePicture(std::string_view path) {
  const auto file = FileOf(path, kPictureExtension);
  if (file.empty() || !IsFile(file)) {
    ReportMissing(path);
    return nullptr;
  }
  return LoadImageFile(file).texture;  // logs its own reason when the file is damaged
}

}  // namespace

std::filesystem::path Resources::Root() {
  State& s = TheState();
  if (!s.configured.empty()) return s.configured;
  if (!s.root) s.root = Search();
  return *s.root;
}

void Resources::SetRoot(std::filesystem::path folder) {
  State& s = TheState();
  s.configured = std::move(folder);
  s.root.reset();
  ClearCache();
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  State& s = TheState();
  if (auto hit = Cached(s.textures, path)) return hit;
  auto texture = DecodePicture(path);
  if (texture) s.textures.emplace(std::string(path), texture);
  return texture;
}

std::shared_ptr<Texture> Resources::LoadTextureCopy(std::string_view path) {
  State& s = TheState();
  if (auto hit = Cached(s.textures, path)) return std::make_shared<Texture>(*hit);
  // Decoded for the caller alone: a cached original beside it would be a second copy nobody
  // draws.
  return DecodePicture(path);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  State& s = TheState();
  if (auto hit = Cached(s.sprites, path)) return hit;
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  const PixelRect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  auto sprite = Sprite::Create(texture, whole);
  sprite->name = texture->name();
  s.sprites.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
  State& s = TheState();
  if (auto hit = Cached(s.clips, path)) return hit;
  const auto file = FileOf(path, kSoundExtension);
  if (file.empty() || !IsFile(file)) {
    ReportMissing(path);
    return nullptr;
  }
  auto clip = AudioClip::FromFile(file.string());
  if (clip) s.clips.emplace(std::string(path), clip);
  return clip;
}

std::shared_ptr<Sprite> Resources::MadeSprite(std::string_view key,
                                              const std::function<std::shared_ptr<Sprite>()>& make) {
  State& s = TheState();
  if (auto hit = Cached(s.made, key)) return hit;
  auto sprite = make();
  if (sprite) s.made.emplace(std::string(key), sprite);
  return sprite;
}

bool Resources::Exists(std::string_view path) {
  const auto picture = FileOf(path, kPictureExtension);
  if (picture.empty()) return false;
  return IsFile(picture) || IsFile(FileOf(path, kSoundExtension));
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> names;
  const auto root = Root();
  if (root.empty()) return names;
  const auto start = folder.empty() ? root : root / std::string(folder);
  if (!IsFolder(start)) return names;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(start, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto& file = it->path();
    if (file.extension() != kPictureExtension && file.extension() != kSoundExtension) continue;
    auto relative = file.lexically_relative(root);
    relative.replace_extension();
    names.push_back(relative.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Resources::ClearCache() {
  State& s = TheState();
  s.textures.clear();
  s.sprites.clear();
  s.clips.clear();
  s.made.clear();
}

}  // namespace engine
