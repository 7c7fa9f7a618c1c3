// The art and sounds that ship with the game, loaded by resource path ("Resimler/PNG/3",
// "Tools/crayon", "Sounds/click"): a path names a file under the asset folder without its
// extension, .png for pictures and .wav for sounds.
//
// The asset folder is made by the build (it holds a marker file, kMarkerFile) and installed as
// PREFIX/share/pictureplay. It is found, in this order: the folder given to SetRoot; the folder
// named by the environment variable kRootVariable; "../share/pictureplay" from the executable's
// folder (an installed or unpacked tree, wherever it lies); the "assets" folder of the build tree
// the running program was built in (next to the executable or a few folders above it).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/rendering.h"

namespace engine {

class Resources {
 public:
  static constexpr const char* kRootVariable = "PICTUREPLAY_ASSETS";
  static constexpr const char* kMarkerFile = ".pictureplay-assets";

  // The asset folder, or empty (with one error line saying where it was looked for) when there
  // is none. An empty argument to SetRoot goes back to the search; either call empties the cache.
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path folder);

  // Loaded once and then shared: every caller gets the same texture, so a caller that writes
  // pixels takes LoadTextureCopy instead, a texture of its own that the cache does not keep.
  // Missing or unreadable: none and an error line.
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static std::shared_ptr<Texture> LoadTextureCopy(std::string_view path);
  // The whole texture, pivot in the centre, 100 pixels per unit; shared like the texture.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  static std::shared_ptr<AudioClip> LoadClip(std::string_view path);

  // Whether a picture or a sound exists under that path (no error line when not).
  static bool Exists(std::string_view path);
  // The resource paths in a folder and its subfolders, sorted ("Resimler/Parts/2" gives
  // "Resimler/Parts/2/body", ...); an empty folder name lists everything.
  static std::vector<std::string> List(std::string_view folder = {});

  // Pictures the game makes itself, painted in place of shipped art or drawn from scratch (menu
  // icons, cards), kept under a key of the caller's choosing beside the loaded resources, so they
  // go with them: nothing made while one asset folder was in force outlives it. The first call
  // for a key runs `make`; a none it returns is not kept.
  static std::shared_ptr<Sprite> MadeSprite(std::string_view key, const std::function<std::shared_ptr<Sprite>()>& make);

  // The cache holds every resource loaded or made so far; this drops it (tests, a changed root).
  static void ClearCache();
};

}  // namespace engine
