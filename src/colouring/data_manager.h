// The stored flood fills of each picture: read back into the picture's history and replayed when
// the colouring screen starts, written to the settings store when the player saves on leaving.
//
// Keys of picture n (n = lastSelectedShape; k = index of a stored fill), case and spaces exact:
//   n + " Shape -HistorySize"              integer  number of stored fills
//   n + " Shape -HistoryPointer"           integer  index of the last one (-1: none)
//   n + " Shape -Element" + k + "-positionX" / "-positionY"   floats, the fill's texture pixel
//   n + " Shape -Element" + k + "-oldColor" / "-newColor"     texts "r,g,b,a", decimal bytes
//
// The draft: when the app closes or goes to the background with a picture open, its fills are
// kept under the same keys behind "Draft " ("Draft 3 Shape -HistorySize", ...), which a save
// never writes, and "DraftShape" names the picture the next start opens the album on. Opening
// that picture shows the draft; the answer to the save question drops it, yes after saving.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colouring/shapes_manager.h"
#include "drawing_board/history.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/types.h"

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

  static constexpr const char* kDraftKeyPrefix = "Draft ";
  static constexpr const char* kDraftShapeKey = "DraftShape";

  static constexpr const char* kSaveHistoryOperation = "SaveHistory";
  static constexpr const char* kDropDraftOperation = "DropDraft";
  // Error line when a picture's stored fills cannot be its own; followed by the count key and why.
  static constexpr const char* kIgnoredFillsLog = "stored fills ignored: ";

  engine::Ref<engine::GameObject> DrawOBje;  // "Area", the drawings of every picture
  engine::Ref<engine::GameObject> Resimler;  // "Shapes", the pictures
  engine::Ref<Norvale::Tintcraft::Logic::ShapesManager> shapesManager;
  int adetSay = -1;  // index of the last fill written
  std::string shapeKey;
  std::string elementKey;

  DataManager();
  void Start() override;

  void LoadHistory();
  void SonraBoya();  // replay the fills on the picture
  void SaveHistory();
  // The child answered no to saving: this picture's draft goes, and nothing more is kept of
  // this visit.
  void DropDraft();
  // Closing or going to the background: the fills on screen become the picture's draft, unless
  // they are the saved ones.
  void OnAppLeaving(engine::AppLeaving how) override;
  void WriteDraft();

  // The picture a draft was kept for when the app last closed, if it is one of `pictures`.
  static std::optional<int> DraftShape(int pictures);

  // Key prefixes: "3 Shape " for picture 3, and "3 Shape -Element0" for its first fill.
  static std::string ShapeKey(int picture);
  static std::string ElementKey(const std::string& shapeKeyPrefix, int index);
  // "Draft 3 Shape " for picture 3.
  static std::string DraftKey(int picture);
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
  // The fills stored under shapeKey into the history; false (with the line above and an empty
  // history) when they cannot be this picture's.
  bool ReadFills(Norvale::Tintcraft::Logic::History& history, const engine::Texture& texture);
  // The flood fills the child sees: those at or before the pointer, in order.
  static std::vector<Norvale::Tintcraft::Logic::History::Element> AppliedFills(
      const Norvale::Tintcraft::Logic::History& history);
  // Writes the fills under shapeKey as a save does, counting them in adetSay.
  void WriteFills(engine::SettingsBatch& batch,
                  const std::vector<Norvale::Tintcraft::Logic::History::Element>& fills);
  // Whether the fills are those stored under shapeKey, key for key.
  bool StoredAre(const std::vector<Norvale::Tintcraft::Logic::History::Element>& fills) const;
  // Takes picture's draft out of the store with the batch (its count, so its fills are unread).
  static void DropDraft(engine::SettingsBatch& batch, int picture);

  bool dropped_ = false;  // answered no: this visit keeps nothing
};
