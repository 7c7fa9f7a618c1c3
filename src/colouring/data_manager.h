// The stored colouring of each picture: read back and drawn again the first time the picture is
// shown in a run (from the album, with Next or Previous, or with the arrow keys), written to the
// settings store when the player saves on leaving.
//
// Keys of picture n (n = lastSelectedShape; k = index), case and spaces exact:
//   n + " Shape -HistorySize"              integer  number of stored flood fills
//   n + " Shape -HistoryPointer"           integer  index of the last one (-1: none)
//   n + " Shape -Element" + k + "-positionX" / "-positionY"   floats, the fill's texture pixel
//   n + " Shape -Element" + k + "-oldColor" / "-newColor"     texts "r,g,b,a", decimal bytes
//   n + " Shape -Marks"                    integer  number of stored strokes, stamps, part fills
//   n + " Shape -Mark" + k                 text     one of them (stored_marks.h), in history order
// A store written before marks were kept has no "-Marks" and opens with its fills alone.
//
// Drafts: when the app closes or goes to the background, every picture changed in the run and
// not saved is kept under the same keys behind "Draft " ("Draft 3 Shape -HistorySize", ...),
// which a save never writes, and "DraftShape" names the picture the next start opens the album
// on. Opening that picture shows the draft; the answer to the save question drops it, yes after
// saving. The colouring, its drafts and the draft's picture are each written in one batch.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colouring/shapes_manager.h"
#include "colouring/stored_marks.h"
#include "drawing_board/board_names.h"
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
  static constexpr const char* kMarksKey = "-Marks";
  static constexpr const char* kMarkKey = "-Mark";

  static constexpr const char* kDraftKeyPrefix = "Draft ";
  static constexpr const char* kDraftShapeKey = "DraftShape";

  static constexpr const char* kSaveHistoryOperation = "SaveHistory";
  static constexpr const char* kDropDraftOperation = "DropDraft";
  static constexpr const char* kLoadHistoryOnceOperation = Norvale::Tintcraft::Logic::kLoadStoredOperation;
  // Error line when a picture's stored fills cannot be its own; followed by the count key and why.
  static constexpr const char* kIgnoredFillsLog = "stored fills ignored: ";
  // Error line for a stored mark that cannot be drawn again; followed by its key.
  static constexpr const char* kIgnoredMarkLog = "stored mark ignored: ";
  // Error line when a save did not reach the store; the colouring stays on screen.
  static constexpr const char* kNotSavedLog = "the colouring could not be saved";

  engine::Ref<engine::GameObject> DrawOBje;  // "Area", the drawings of every picture
  engine::Ref<engine::GameObject> Resimler;  // "Shapes", the pictures
  engine::Ref<Norvale::Tintcraft::Logic::ShapesManager> shapesManager;
  int adetSay = -1;  // index of the last fill written
  std::string shapeKey;
  std::string elementKey;

  DataManager();
  void Start() override;

  // Puts the stored colouring (the draft, else the save) on the picture on screen, in place of
  // whatever the run drew on it.
  void LoadHistory();
  // LoadHistory, unless this run already did it for the picture on screen.
  void LoadHistoryOnce();
  void SonraBoya();  // replay the fills on the picture
  // Stores what the picture on screen shows; false (with an error line) when the store could
  // not take it, in which case the earlier save is whole.
  bool Save();
  void SaveHistory() { Save(); }
  // The writes a save of the picture on screen makes, for a caller that commits them with more
  // (the photo, with the album's pictures); false when there is no picture to save.
  bool SaveBatch(engine::SettingsBatch& batch);
  // The child answered no to saving: this picture's draft goes, and the picture opens on its
  // save the next time it is shown.
  void DropDraft();

  // Closing or going to the background: every picture changed in this run and not saved keeps
  // its colouring as a draft; a picture back at its save loses an older draft.
  static void KeepDrafts();

  static bool HasDraft(int picture);
  // Whether the picture was shown in this run and differs from its save: what a draft would keep.
  static bool Unsaved(int picture);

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
  // A picture's colouring as the store holds it: its applied flood fills and its other marks.
  struct Colouring {
    std::vector<Norvale::Tintcraft::Logic::History::Element> fills;
    std::vector<std::string> marks;
  };

  void FindScene();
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
  // The marks stored under shapeKey; a mark that does not read is left out with one line.
  std::vector<Norvale::Tintcraft::Logic::StoredMark> ReadMarks() const;
  // Draws the marks on the picture on screen and puts them among the fills in the history.
  void Redraw(Norvale::Tintcraft::Logic::History& history,
              const std::vector<Norvale::Tintcraft::Logic::StoredMark>& marks) const;
  // What the child sees of a picture: the elements at or before the pointer, in order.
  static Colouring ColouringOf(const Norvale::Tintcraft::Logic::History& history);
  // Writes the colouring under `prefix` as a save does; adetSay counts the fills.
  static int WriteColouring(engine::SettingsBatch& batch, const std::string& prefix, const Colouring& colouring);
  // Whether the colouring is the one stored under `prefix`, key for key.
  static bool StoredAre(const std::string& prefix, const Colouring& colouring);
  // Takes picture's draft out of the store with the batch (its counts, so its keys are unread).
  static void DropDraft(engine::SettingsBatch& batch, int picture);
};
