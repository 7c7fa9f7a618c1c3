// The undo and redo history of one picture: strokes and stamps, part fills and flood fills.
#pragma once

#include <cstdint>
#include <vector>

#include "colouring/fill_marks.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

class History : public engine::ComponentOf<History> {
 public:
  enum class EType : std::int32_t { Object = 0, Color = 1, Kova = 2 };  // Kova: bucket, a paint-can fill

  // One undoable action; which fields matter depends on the kind.
  struct Element {
    EType type = EType::Object;
    engine::Ref<engine::GameObject> transform;  // Object: the stroke or stamp; Color: the part
    engine::RgbaF color{};                      // Color: the colour given to the part
    int sortingOrder = 0;                       // Object, Color: the draw order given
    engine::Vec2 position{};                    // Kova: the tapped texture pixel
    engine::Rgba32 newColor{};                  // Kova: the colour painted
    engine::Rgba32 oldColor{};                  // Kova: the colour replaced
    float Xa = 0;                               // Kova: position.x, as stored and replayed
    float Ya = 0;                               // Kova: position.y
  };

  static constexpr const char* kUndoButton = "UndoButton";
  static constexpr const char* kRedoButton = "RedoButton";
  static constexpr const char* kPaintedPictureTag = "BoyananObje";
  static constexpr const char* kMissingButtons = "Undefined Undo/Redo references";

  // Index of the last applied element; -1 when nothing is applied.
  int pointer = -1;
  std::vector<Element> pool;
  engine::Ref<engine::Button> undoBtn;
  engine::Ref<engine::Button> redoBtn;

  // Records an action; the undone branch after pointer is dropped (its strokes destroyed).
  void AddToPool(const Element& element);
  void RemoveLastElement();
  Element* GetLastElement();
  void CleanPool();
  void UnDo();
  void Redo();
  // The nearest element at or before index with the same kind and object.
  Element* getPreviousElementOf(const Element& element, int index);
  int GetPoolSize() const { return static_cast<int>(pool.size()); }
  int GetPointer() const { return pointer; }
  void CheckUnDoRedoButtonsStatus();
  // The strokes and stamps of the elements before `index`, in drawing order: what holds the
  // paint of a fill made there (at pointer + 1 for a new one).
  std::vector<colouring::BarrierMark> MarksBefore(int index) const;
  static void EnableButton(engine::Button* button);
  static void DisableButton(engine::Button* button);
  static void SetSortingOrder(engine::GameObject* target, int order);

 private:
  // Fills the element at `index` again, from newColor back to oldColor or on.
  void RefillPainted(int index, engine::Rgba32 newColor, engine::Rgba32 oldColor) const;
};

}  // namespace Norvale::Tintcraft::Logic
