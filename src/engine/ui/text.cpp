// Text labels: DejaVu Sans through SDL_ttf, found at run time, rendered into a texture that is
// kept until the label's text, size, style, wrap width or alignment changes. Bold text uses the
// family's own bold face: a bold made up from the regular one runs small marks together (the
// two dots of "ö" become one bar).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>

#include "engine/ui/ui_service.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr const char* kFontFile = "DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";
constexpr const char* kFontPackage = "fonts-dejavu-core";
// Where distributions install the font; Debian's package puts it in the first.
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF", "/usr/local/share/fonts"};

class Fonts {
 public:
  Fonts() = default;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
  }

  // The font at that pixel size, or none (reported once) when SDL_ttf or the file is missing.
  TTF_Font* Get(int size, Text::FontStyle style) {
    if (failed_) return nullptr;
    if (path_.empty() && !Open()) return nullptr;
    const auto key = std::make_pair(size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Without the bold face, bold is made up from the regular one rather than lost.
    const bool ownBold = style == Text::FontStyle::Bold && !boldPath_.empty();
    TTF_Font* font = TTF_OpenFont(ownBold ? boldPath_.c_str() : path_.c_str(), size);
    if (font == nullptr) {
      Log::Error(std::string("Text labels cannot be drawn: ") + TTF_GetError());
      failed_ = true;
      return nullptr;
    }
    TTF_SetFontStyle(font, style == Text::FontStyle::Bold && !ownBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    fonts_[key] = font;
    return font;
  }

 private:
  bool Open() {
    if (TTF_Init() != 0) {
      Log::Error(std::string("Text labels cannot be drawn: ") + TTF_GetError());
      failed_ = true;
      return false;
    }
    initialised_ = true;  // SDL_ttf counts its users; this one ends with the process
    for (const char* dir : kFontDirs) {
      std::error_code ec;
      const auto folder = std::filesystem::path(dir);
      if (!std::filesystem::is_regular_file(folder / kFontFile, ec)) continue;
      path_ = (folder / kFontFile).string();
      if (std::filesystem::is_regular_file(folder / kBoldFontFile, ec)) boldPath_ = (folder / kBoldFontFile).string();
      return true;
    }
    Log::Error(std::string("Text labels cannot be drawn: the font ") + kFontFile +
               " was not found; install the Debian package " + kFontPackage);
    failed_ = true;
    return false;
  }

  std::string path_;
  std::string boldPath_;  // empty when the family's bold face is not installed
  bool initialised_ = false;
  bool failed_ = false;
  std::map<std::pair<int, Text::FontStyle>, TTF_Font*> fonts_;
};

Fonts& TheFonts() {
  static Fonts fonts;
  return fonts;
}

int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

std::shared_ptr<Texture> Render(const std::string& text, TTF_Font* font, int wrapWidth, TextAnchor alignment) {
  static constexpr int kWrapAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(font, kWrapAlign[Column(alignment)]);
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
  if (glyphs == nullptr) {
    Log::Error("Text label '" + text + "' cannot be drawn: " + TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (rgba == nullptr) {
    Log::Error("Text label '" + text + "' cannot be drawn: " + SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, "Text");
  auto& pixels = texture->MutablePixels();
  const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Surfaces start at the top row, textures at the bottom one.
    const Uint8* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    const auto dest = static_cast<std::size_t>(rgba->h - 1 - y) * static_cast<std::size_t>(rgba->w);
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
      pixels[dest + static_cast<std::size_t>(x)] = {p[0], p[1], p[2], p[3]};
    }
  }
  SDL_FreeSurface(rgba);
  texture->Apply();
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Text::RenderedTexture() const {
  const int wrap = horizontalOverflow == WrapMode::Wrap
                       ? std::max(1, static_cast<int>(std::floor(rectTransform().rect().width)))
                       : 0;
  if (cache_.text == text && cache_.fontSize == fontSize && cache_.style == fontStyle && cache_.wrapWidth == wrap &&
      cache_.alignment == alignment)
    return cache_.texture;
  cache_ = {text, fontSize, fontStyle, wrap, alignment, nullptr};
  if (text.empty() || fontSize <= 0) return nullptr;
  if (TTF_Font* font = TheFonts().Get(fontSize, fontStyle)) cache_.texture = Render(text, font, wrap, alignment);
  return cache_.texture;
}

float Text::preferredWidth() const {
  TTF_Font* font = text.empty() || fontSize <= 0 ? nullptr : TheFonts().Get(fontSize, fontStyle);
  if (font == nullptr) return 0.0f;
  int widest = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    int w = 0, h = 0;
    if (end > start && TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0) widest = std::max(widest, w);
    start = end + 1;
  }
  return static_cast<float>(widest);
}

float Text::preferredHeight() const {
  const auto texture = RenderedTexture();
  return texture ? static_cast<float>(texture->height()) : 0.0f;
}

void Text::BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const {
  const auto texture = RenderedTexture();
  if (!texture) return;
  const Rect area = rectTransform().rect();
  const auto w = static_cast<float>(texture->width());
  const auto h = static_cast<float>(texture->height());
  const float x = area.x + (area.width - w) * 0.5f * static_cast<float>(Column(alignment));
  const float y = area.y + (area.height - h) * (1.0f - 0.5f * static_cast<float>(Row(alignment)));
  // Whole pixels keep the glyphs sharp on an overlay canvas.
  ui::AddQuad(out, {std::round(x), std::round(y), w, h}, {0, 0, 1, 1}, colour);
}

}  // namespace engine
