// The flood fill: paints one connected region of a picture texture, one frame after it is asked,
// and records the fill in the picture's history when asked to.
#pragma once

#include <memory>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/timing.h"

class FloodFill : public engine::ComponentOf<FloodFill> {
 public:
  // The one live instance for the whole app run.
  static inline engine::Ref<FloodFill> instance;
  static inline const bool kClassWide = engine::TrackClassWide(instance);

  // Colours a fill may never replace.
  std::vector<engine::Rgba32> borderColors{{0, 0, 0, 255}, {0, 0, 0, 0}};

  void Awake() override;

  // Refused when the colours are equal or oldColor is a border colour; otherwise the region
  // under the point is painted one frame later. playFillSFX changes nothing: fills are silent.
  void Fill(const std::shared_ptr<engine::Texture>& texture, float clickPointX, float clickPointY,
            engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory, bool playFillSFX);
  // Like Fill, but border colours may be replaced.
  void Fill2(const std::shared_ptr<engine::Texture>& texture, float clickPointX, float clickPointY,
             engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory, bool playFillSFX);

 private:
  struct Request {
    std::shared_ptr<engine::Texture> texture2D;
    float clickPointX = 0;
    float clickPointY = 0;
    engine::Rgba32 oldColor;
    engine::Rgba32 newColor;
    bool addToHistory = false;
  };
  engine::Sequence Run(Request request);
  static void Record(const Request& request);
};
