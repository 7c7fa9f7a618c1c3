// The photo sequence, the captures and the flash. Every capture waits for the end of the frame,
// so that it reads the frame as drawn, with this frame's changes (the interface hidden) in it.
// A photo of the colouring is its save: the colouring and its album pictures go in one step.
#include "pictures_out/resimcek.h"

#include <algorithm>
#include <array>
#include <functional>

#include "colouring/camera_zoom.h"
#include "colouring/colouring_names.h"
#include "colouring/data_manager.h"
#include "drawing_board/board_names.h"
#include "pictures_out/picture_files.h"
#include "pictures_out/puzzle_photo_source.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "shell/menu_control.h"
#include "shell/shell_links.h"
#include "shell/shell_names.h"

namespace {

constexpr const char* kResimCekkOperation = "ResimCekk";
constexpr const char* kZoomResettOperation = "ZoomResett";
constexpr const char* kTakeScreenshotOperation = "TakeScreenshot";
constexpr const char* kAraYuzYakinlastirOperation = "AraYuzYakinlastir";
constexpr const char* kEkranResmiAlPuzzleOperation = "EkranResmiAlPuzzle";
constexpr const char* kFlasAcOperation = "FlasAc";
constexpr const char* kFlasKapatOperation = "FlasKapat";
constexpr const char* kGecAcOperation = "GecAc";
constexpr const char* kAnimasyonGelOperation = "AnimasyonGel";
constexpr const char* kHideNotSavedOperation = "HideNotSaved";

// Moves a value from where it stands to `target` over Resimcek::kEaseSeconds of game time: one
// step at once, then one a frame, ending with the step that reaches the target.
engine::Sequence Ease(std::function<float()> read, std::function<void(float)> write, float target) {
  const float start = read();
  float t = 0.0f;
  for (;;) {
    t += engine::Time::deltaTime() / Resimcek::kEaseSeconds;
    write(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame();
  }
}

const pictures_out::PuzzlePhotoSource* PuzzleOf(const engine::Ref<engine::Component>& manager) {
  return dynamic_cast<const pictures_out::PuzzlePhotoSource*>(manager.get());
}

// The balloon controller shares "Canvas"; without one the request goes nowhere.
void RequestBalloon(int id) {
  if (auto canvas = engine::GameObject::Find(shell::kCanvasObject))
    canvas->SendMessage(Norvale::Tintcraft::Logic::kBalloonOperation, id);
}

}  // namespace

Resimcek::Resimcek() {
  RegisterOperation(kResimCekkOperation, &Resimcek::ResimCekk);
  RegisterOperation(shell::kPhotoAndBackOperation, &Resimcek::GeriGitResimCek);
  RegisterOperation(kZoomResettOperation, &Resimcek::ZoomResett);
  RegisterOperation(kTakeScreenshotOperation, &Resimcek::TakeScreenshotMessage);
  RegisterOperation(kAraYuzYakinlastirOperation, &Resimcek::AraYuzYakinlastir);
  RegisterOperation(kEkranResmiAlPuzzleOperation, &Resimcek::EkranResmiAlPuzzle);
  RegisterOperation(kFlasAcOperation, &Resimcek::FlasAc);
  RegisterOperation(kFlasKapatOperation, &Resimcek::FlasKapat);
  RegisterOperation(kGecAcOperation, &Resimcek::GecAc);
  RegisterOperation(kAnimasyonGelOperation, &Resimcek::AnimasyonGel);
  RegisterOperation(kHideNotSavedOperation, &Resimcek::HideNotSaved);
  RegisterOperation(Norvale::Tintcraft::Logic::kPictureLeavingOperation, &Resimcek::PictureLeaving);
}

void Resimcek::Start() { Invoke(kAnimasyonGelOperation, kBalloonSeconds); }

void Resimcek::OnAppLeaving(engine::AppLeaving) {
  // The drafts first, so that the photo is of a picture that has one; keeping them twice (the
  // registry keeps them too) writes the same keys.
  DataManager::KeepDrafts();
  FindPictures();
  const int picture = shapamanager ? shapamanager->lastSelectedShape : -1;
  if (DataManager::HasDraft(picture))
    PhotographForCard(Norvale::Tintcraft::Logic::ShapesTable::DraftImagePath(picture));
}

void Resimcek::PictureLeaving() {
  FindPictures();
  const int picture = shapamanager ? shapamanager->lastSelectedShape : -1;
  const auto file = Norvale::Tintcraft::Logic::ShapesTable::LeftImagePath(picture);
  if (picture >= 0 && DataManager::Unsaved(picture) && PhotographForCard(file)) return;
  // Saved as it is, or not photographed: an older photo would show what it no longer is.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

bool Resimcek::PhotographForCard(const std::filesystem::path& file) {
  const int picture = shapamanager ? shapamanager->lastSelectedShape : -1;
  const engine::GameObject* shapes = ShapeneObje ? &ShapeneObje->gameObject() : nullptr;
  if (shapes == nullptr || !_camera || picture < 0 || picture >= shapes->childCount()) return false;
  const engine::GameObject* shown = shapes->GetChild(picture);
  // Elsewhere than the colouring screen the picture is not drawn, and a photo would be blank.
  const auto* rect = shown->GetComponent<engine::RectTransform>();
  if (!shown->activeInHierarchy() || rect == nullptr) return false;
  const auto size = rect->rect();
  if (!(size.width > 0) || !(size.height > 0)) return false;
  const int height = static_cast<int>(static_cast<float>(kDraftPhotoWidth) * size.height / size.width);
  const auto photo = pictures_out::Photograph(*rect, *_camera, kDraftPhotoWidth, height);
  const std::string png = photo ? engine::EncodePng(*photo, engine::PngAlpha::Drop) : std::string();
  return !png.empty() && engine::App::WriteFile(file, png);
}

// ---------------------------------------------------------------------------------------------
// The photo sequence

void Resimcek::ResimCekk() {
  Norvale::Tintcraft::Logic::CameraZoom::ResetZoom();
  Invoke(kZoomResettOperation, kZoomResetSeconds);
}

void Resimcek::GeriGitResimCek() {
  GeriGidelimmi = true;
  ResimCekk();
}

void Resimcek::ZoomResett() {
  FindPictures();
  if (KapanacakArayuzObje) KapanacakArayuzObje->SetActive(false);
  if (KapanacakImlecObje) KapanacakImlecObje->SetActive(false);
  StartSequence(CutSpriteFromScreen());
  engine::Log::Line(engine::App::CacheDir().string());
  // Pinch and pan stay off until the crop is taken.
  SetZoomControl(false);
  Kameram = KameraAyarOBje ? KameraAyarOBje->GetComponent<engine::Camera>() : nullptr;
  Yakinlastir(kPhotoZoom);
  Invoke(kFlasAcOperation, kFlashOnSeconds);
  Invoke(kFlasKapatOperation, kFlashOffSeconds);
}

void Resimcek::TakeScreenshot(const std::string& /*fileName*/) { StartSequence(CutSpriteFromScreen()); }

engine::Sequence Resimcek::CutSpriteFromScreen() {
  co_await engine::EndOfFrame();
  if (!shapamanager || !ShapeneObje) FindPictures();
  const int picture = shapamanager ? shapamanager->lastSelectedShape : -1;
  const engine::GameObject* shapes = ShapeneObje ? &ShapeneObje->gameObject() : nullptr;
  const bool listed = shapes != nullptr && picture >= 0 && picture < shapes->childCount();
  targetRect = listed ? shapes->GetChild(picture)->GetComponent<engine::RectTransform>() : nullptr;
  std::shared_ptr<engine::Texture> image;
  if (const engine::RectTransform* rect = targetRect.get()) {
    // Bottom-left, top-left and top-right corner on screen; through the canvas's own camera
    // when the scene names none.
    std::array<engine::Vec2, 4> screen = {};
    if (const engine::Camera* camera = _camera.get()) {
      const auto world = rect->GetWorldCorners();
      for (std::size_t i = 0; i < 3; ++i) screen[i] = camera->WorldToScreenPoint(world[i]).xy();
    } else {
      screen = rect->GetScreenCorners();
    }
    // The zoom reset should bring the whole picture on screen; whatever still sticks out is
    // left out rather than read as black.
    const engine::PixelRect wanted{screen[0].x, screen[0].y, screen[2].x - screen[0].x, screen[1].y - screen[0].y};
    if (const auto onScreen = pictures_out::ClampToScreen(wanted)) image = engine::ScreenCapture::ReadPixels(*onScreen);
  }
  // The puzzle of the child's colouring needs more pixels than the screen crop may hold.
  std::shared_ptr<engine::Texture> board;
  if (image && targetRect && _camera) board = pictures_out::BoardPicture(puzzleBoard, *image, *targetRect, *_camera);
  if (!image) engine::Log::Error(kCropRefused);
  if (listed) SaveShown(picture, image.get(), board.get());
  SetZoomControl(true);
  Invoke(kGecAcOperation, kGecAcSeconds);
  if (image) pictures_out::SaveToGallery(*image, pictures_out::GalleryName());
}

void Resimcek::GecAc() {
  if (KapanacakArayuzObje) KapanacakArayuzObje->SetActive(true);
  if (KapanacakImlecObje) KapanacakImlecObje->SetActive(true);
  if (GeriGidelimmi) {
    auto scripts = engine::GameObject::Find(shell::kScriptsObject);
    if (auto* menu = scripts ? scripts->GetComponent<MenuControl>() : nullptr) {
      // A picture that was not kept stays on screen, and the question can be answered again.
      if (saveFailed_) {
        menu->SaveNotMade();
      } else {
        menu->SahneGelsin(shell::kAlbumScene);
      }
    }
    GeriGidelimmi = false;
  }
  saveFailed_ = false;
  RequestBalloon(kBalloonAfterPhoto);
}

bool Resimcek::SaveShown(int picture, const engine::Texture* photo, const engine::Texture* boardPicture) {
  engine::SettingsBatch colouring;
  // Outside the colouring screen there is no colouring to store: the pictures alone.
  if (auto* data = gameObject().GetComponent<DataManager>()) data->SaveBatch(colouring);
  if (pictures_out::SaveColouring(picture, colouring, photo, boardPicture)) return true;
  saveFailed_ = true;
  if (notSavedSign) {
    notSavedSign->SetActive(true);
    Invoke(kHideNotSavedOperation, kNotSavedSeconds);
  }
  return false;
}

void Resimcek::HideNotSaved() {
  if (notSavedSign) notSavedSign->SetActive(false);
}

void Resimcek::AnimasyonGel() { RequestBalloon(kBalloonOnShow); }

void Resimcek::Yakinlastir(float oran) {
  const engine::Ref<engine::Camera> camera = Kameram;
  StartSequence(Ease([camera] { return camera ? camera->orthographicSize : 0.0f; },
                     [camera](float size) {
                       if (camera) camera->orthographicSize = size;
                     },
                     oran));
}

// ---------------------------------------------------------------------------------------------
// The flash

void Resimcek::FlasAc() {
  if (!FlasResim) return;
  engine::GameObject& flash = FlasResim->gameObject();
  FlasResim->color.a = 0.0f;
  // Shown before the shutter plays: a hidden source stays silent.
  flash.SetActive(true);
  if (auto* shutter = flash.GetComponent<engine::AudioSource>()) shutter->Play();
  BeyazlikVer(kFlashAlpha);
}

void Resimcek::BeyazlikVer(float oran) {
  const engine::Ref<engine::Image> image = FlasResim;
  StartSequence(Ease([image] { return image ? image->color.a : 0.0f; },
                     [image](float alpha) {
                       if (image) image->color.a = alpha;
                     },
                     oran));
}

void Resimcek::FlasKapat() {
  if (!FlasResim) return;
  FlasResim->color.a = 0.0f;
  FlasResim->gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Full-screen capture and the puzzle's save

void Resimcek::AraYuzYakinlastir() { StartSequence(ScreenshotAlVeKaydet()); }

engine::Sequence Resimcek::ScreenshotAlVeKaydet() {
  co_await engine::EndOfFrame();
  if (const auto frame = engine::ScreenCapture::ReadFrame()) {
    pictures_out::SaveToGallery(*frame, GalleryFileName());
    // Before any photo of the scene the registry is looked up here.
    if (!shapamanager) FindPictures();
    if (shapamanager) {
      const int picture = shapamanager->lastSelectedShape;
      if (SaveShown(picture, frame.get(), nullptr)) engine::Log::Line(pictures_out::ThumbnailPath(picture).string());
    }
  }
  SetZoomControl(true);
  Invoke(kGecAcOperation, kGecAcSeconds);
}

void Resimcek::EkranResmiAlPuzzle() { StartSequence(SadeceEkranResmiCek()); }

engine::Sequence Resimcek::SadeceEkranResmiCek() {
  co_await engine::EndOfFrame();
  // The puzzle's own picture, whole and sharp; the screen only without one.
  const pictures_out::PuzzlePhotoSource* puzzle = PuzzleOf(Manager);
  std::shared_ptr<engine::Texture> image = puzzle != nullptr ? puzzle->PhotoPicture() : nullptr;
  if (!image) image = engine::ScreenCapture::ReadFrame();
  if (image) pictures_out::SaveToGallery(*image, GalleryFileName());
}

// ---------------------------------------------------------------------------------------------
// Helpers

std::string Resimcek::GalleryFileName() const {
  if (const auto* puzzle = PuzzleOf(Manager))
    return pictures_out::PuzzleGalleryName(puzzle->PhotoPictureNumber(), puzzle->PhotoDifficulty(),
                                           puzzle->PhotoTimerText());
  return pictures_out::GalleryName();
}

void Resimcek::FindPictures() {
  auto registry = engine::GameObject::Find(shell::kShapesManagerObject);
  shapamanager = registry ? registry->GetComponent<Norvale::Tintcraft::Logic::ShapesManager>() : nullptr;
  auto shapes = engine::GameObject::Find(Norvale::Tintcraft::Logic::kShapesObject);
  ShapeneObje = shapes ? shapes->GetComponent<engine::RectTransform>() : nullptr;
}

void Resimcek::SetZoomControl(bool on) const {
  auto* zoom = KameraAyarOBje ? KameraAyarOBje->GetComponent<Norvale::Tintcraft::Logic::CameraZoom>() : nullptr;
  if (zoom != nullptr) zoom->SetEnabled(on);
}
