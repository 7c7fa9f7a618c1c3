// The stored flood fills of each picture: read back into the picture's history and replayed when
// the colouring screen starts, written to the settings store when the player saves on leaving.
//
// Keys of picture n (n = lastSelectedShape; k = index of a stored fill), case and spaces exact:
//   n + " Shape -HistorySize"              integer  number of stored fills
//   n + " Shape -HistoryPointer"           integer  index of the last one (-1: none)
//   n + " Shape -Element" + k + "-positionX" / "-positionY"   floats, the fill's texture pixel
//   n + " Shape -Element" + k + "-oldColor" / "-newColor"     texts "r,g,b,a", decimal bytes
#pragma once

#include <memory>
#include <string>

#include "colouring/shapes_manager.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {
class History;
}

class DataManager : public engine::ComponentOf<DataManager> {
 public:

  static constexpr const char* kShapeKeySuffix = " Shape ";
  static constexpr const char* kHistorySizeKey = "-HistorySize";
  static constexpr const char* kHistoryPointerKey = "-HistoryPointer";
  static constexpr const char* kElementKey = "-Element";
  static constexpr const char* kPositionXKey = "-positionX";
  static constexpr const char* kPositionYKey = "-positionY";
  static constexpr const char* kOldColorKey = "-oldColor";
  static constexpr const char* kNewColorKey = "-newColor";

  static constexpr const char* kSaveHistoryOperation = "SaveHistory";
  // Error line when a picture's stored fills cannot be its own; followed by the count key and why.
  static constexpr const char* kIgnoredFillsLog = "stored fills ignored: ";

  engine::Ref<engine::GameObject> DrawOBje;
  engine::Ref<engine::GameObject> Resimler;
  engine::Ref<Norvale::Tintcraft::Logic::ShapesManager> shapesManager;
  int adetSay = -1;
  std::string shapeKey;
  std::string elementKey;

  DataManager();
  void Start() override;

  void LoadHistory();
  void SonraBoya();
  void SaveHistory();

  // Key prefixes: "3 Shape " for picture 3, and "3 Shape -Element0" for its first fill.
  static std::string ShapeKey(int picture);
  static std::string ElementKey(const std::string& shapeKeyPrefix, int index);
  // The colour text form: "255,0,0,255" for opaque red.
  static std::string ColorText(engine::Rgba32 colour);

 private:
  // The history of the picture on screen (child lastSelectedShape of "Area"), or none.
  Norvale::Tintcraft::Logic::History* CurrentHistory() const;
  // The texture of the picture on screen (child lastSelectedShape of "Shapes"), or none.
  std::shared_ptr<engine::Texture> PictureTexture() const;
  // Whether `count` stored fills can be this picture's; if not, says why once and empties the
  // history.
  bool StoredFillsFit(int count, const engine::Texture& texture);
  void IgnoreStoredFills(Norvale::Tintcraft::Logic::History* history, const std::string& why);
  static bool Inside(float x, float y, const engine::Texture& texture);
};
