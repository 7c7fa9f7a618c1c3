// Building the photo pieces of the colouring screen.
#include "scenes/photo_builders.h"

#include "platform/resources.h"
#include "puzzle/own_picture.h"
#include "scenes/menu_builders.h"

namespace scenes::photo {

// Returns the image, not its canvas. It starts unseen in two ways, with alpha 0 and on an inactive
// object, so firing the flash takes both activating the object and raising the alpha.
engine::Ref<engine::Image> BuildFlash(const std::shared_ptr<engine::AudioClip>& shutter) {
  auto canvas = menu::BuildUiCanvas(kFlashCanvasObject, kFlashSortingOrder);
  auto object = engine::GameObject::Create(kFlashImageObject, canvas);
  menu::Stretch(*object);
  engine::Image& image = menu::AddImage(*object, nullptr);
  image.color = {1.0f, 1.0f, 1.0f, 0.0f};
  image.raycastTarget = false;  // a tap during the flash still reaches the board
  auto* source = object->AddComponent<engine::AudioSource>();
  source->clip = shutter;
  source->playOnAwake = false;  // the flash plays it when it fires, not whenever it shows
  object->SetActive(false);
  return &image;
}

// Gives back an empty Ref when the board has no canvas, before a flash or sign is built, so check
// the result before passing it to BuildCameraButton. A missing manager or drawing camera only
// leaves the matching fields unset.
engine::Ref<Resimcek> AddPhotoTaker(const coloring::Board& board, const engine::Ref<engine::GameObject>& hiddenInterface) {
  if (!board.canvas) return nullptr;
  auto* photo = board.canvas->AddComponent<Resimcek>();
  photo->KapanacakArayuzObje = hiddenInterface;
  if (const auto* manager = board.manager.get()) photo->KapanacakImlecObje = manager->cursor;
  if (engine::Camera* camera = board.drawCamera.get()) {
    photo->KameraAyarOBje = &camera->gameObject();
    photo->_camera = camera;
  }
  photo->KalemBoyutObje = board.canvas->FindChild(coloring::kPenSizeObject);
  photo->puzzleBoard = {::puzzle::FitsBoard, ::puzzle::BoardPictureSize};
  // Without the sound file the clip is null, and the flash is still built.
  const auto shutter =
      engine::Resources::Exists(kShutterSound) ? engine::Resources::LoadClip(kShutterSound) : nullptr;
  photo->FlasResim = BuildFlash(shutter);
  photo->notSavedSign = BuildNotSavedSign();
  return photo;
}

// The canvas and the sign inside it share one name. The returned Ref is the inner sign, the only
// one of the two that is hidden, so show and hide it through that.
engine::Ref<engine::GameObject> BuildNotSavedSign() {
  constexpr float kSide = 320.0f, kCross = 170.0f;
  // A missing picture gives null, and the image is added without one.
  const auto load = [](const char* path) {
    return engine::Resources::Exists(path) ? engine::Resources::LoadSprite(path) : nullptr;
  };
  // One below the flash, 899 against 900, so the flash covers the sign.
  auto canvas = menu::BuildUiCanvas(kNotSavedObject, kFlashSortingOrder - 1);
  auto sign = engine::GameObject::Create(kNotSavedObject, canvas);
  Place(*sign, {0.5f, 0.5f}, {kSide, kSide}, {0.0f, 0.0f});
  menu::AddImage(*sign, load(kCameraIcon)).raycastTarget = false;
  auto cross = engine::GameObject::Create(kNotSavedCross, sign);
  // Anchored at the sign's lower right corner and moved 170 * 0.35 = 59.5 units inwards on both
  // axes, so the cross overlaps the camera.
  Place(*cross, {1.0f, 0.0f}, {kCross, kCross}, {-kCross * 0.35f, kCross * 0.35f});
  menu::AddImage(*cross, load(kNotSavedCross)).raycastTarget = false;
  sign->SetActive(false);
  return sign;
}

// The photo component must exist already, but the button may outlive it: the listener keeps a Ref,
// and a tap does nothing once that is empty.
engine::Ref<engine::Button> BuildCameraButton(const engine::Ref<engine::GameObject>& parent, Resimcek& photo,
                                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  auto icon = engine::Resources::Exists(kCameraIcon) ? engine::Resources::LoadSprite(kCameraIcon) : nullptr;
  return coloring::BuildControl(kCameraButtonObject, parent, icon, anchor, position, size,
                                [ref = engine::Ref<Resimcek>(&photo)] {
                                  if (auto* p = ref.get()) p->ResimCekk();
                                });
}

}  // namespace scenes::photo
