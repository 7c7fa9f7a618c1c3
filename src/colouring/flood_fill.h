// The flood fill: paints one connected region of a picture texture, one frame after it is asked,
// held by the picture's lines and by the strokes and stamps on it, and records the fill in the
// picture's history when asked to.
#pragma once

#include <memory>
#include <vector>

#include "colouring/fill_barrier.h"
#include "colouring/fill_marks.h"
#include "drawing_board/history.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/timing.h"

// What a fill is for: the picture its texture is shown on (whose rectangle lays the marks over
// the texture), the history a recording fill goes to, and the strokes and stamps, in drawing
// order, that hold its paint. Without a picture only the colours hold it.
struct FillTarget {
  engine::Ref<engine::GameObject> picture;
  engine::Ref<Norvale::Tintcraft::Logic::History> history;
  std::vector<colouring::BarrierMark> marks;
};

class FloodFill : public engine::ComponentOf<FloodFill> {
 public:
  // The one live instance for the whole app run.
  static inline engine::Ref<FloodFill> instance;
  static inline const bool kClassWide = engine::TrackClassWide(instance);

  // Colours a fill may never replace.
  std::vector<engine::Rgba32> borderColors{{0, 0, 0, 255}, {0, 0, 0, 0}};

  void Awake() override;

  // Refused when the colours are equal or oldColor is a border colour; otherwise the region
  // under the point is painted one frame later, held by what the target names.
  void Fill(const FillTarget& target, const std::shared_ptr<engine::Texture>& texture, float clickPointX,
            float clickPointY, engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory);
  // The same for the picture on screen, as its history stands, recording there. playFillSFX
  // changes nothing: fills are silent.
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
    FillTarget target;
  };
  // The lines of one picture texture as the last fill on it saw them.
  struct Lines {
    std::weak_ptr<engine::Texture> texture;
    colouring::FillBarrier barrier;
    colouring::PictureFrame frame;
    std::vector<colouring::BarrierMark> marks;
  };

  void Begin(Request request);
  engine::Sequence Run(Request request);
  // The lines for the request's texture, brought to the marks it names; none without a picture.
  const colouring::FillBarrier* LinesFor(const Request& request);
  static void Record(const Request& request);
  // The picture on screen and its history, as a fill of it is recorded and held.
  static FillTarget OnScreen();

  std::vector<Lines> lines_;
};
