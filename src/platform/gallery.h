// The gallery saver: images into an album folder of the user's pictures folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/rendering.h"

namespace engine {

enum class GalleryPermission { Granted, Denied };

// "Granted" or "Denied", for log lines.
std::string_view ToString(GalleryPermission permission);

class Gallery {
 public:
  // Writes <pictures folder>/<album>/<fileName> in one step (a crash leaves no half file). A
  // ".jpg" or ".jpeg" name is encoded as JPEG at jpegQuality, a ".png" name as PNG (any case).
  // Album and file name are names, never paths: '/', '\\' and ".." in them become '_'. A file
  // of that name is never replaced: the new one is numbered, "name (2).jpg" and on. Denied,
  // with an error line, when the folder cannot be created or written or the name has another
  // extension.
  static GalleryPermission SaveImage(const Texture& image, std::string album, std::string fileName,
                                     int jpegQuality = 100);

  // The pictures folder: the one set here (the command line's --pictures-dir), else
  // $XDG_PICTURES_DIR when it is absolute, else ~/Pictures. An empty path goes back to that
  // default.
  static void SetPicturesDir(std::filesystem::path dir);
  static std::filesystem::path PicturesDir();

  // What a name becomes in the folder.
  static std::string SafeName(std::string_view name);
};

}  // namespace engine
