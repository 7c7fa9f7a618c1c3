// The photo component on "Canvas": photographs the coloured picture into its album thumbnail and
// the gallery (zoom reset, interface hidden, crop of the picture's screen rectangle, flash with
// its shutter), optionally returning to the album afterwards; a full-screen capture; and the
// puzzle's gallery save. It also holds the drawing board's pen-size panel.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "colouring/shapes_manager.h"
#include "drawing_board/board_links.h"
#include "pictures_out/board_photo.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"

class Resimcek : public engine::ComponentOf<Resimcek>, public Norvale::Tintcraft::Logic::PenSizePanelHolder {
 public:
  // Times of the photo sequence, in seconds.
  static constexpr float kZoomResetSeconds = 0.5f;  // from the call to the crop
  static constexpr float kFlashOnSeconds = 0.2f;    // from the crop
  static constexpr float kFlashOffSeconds = 0.7f;
  static constexpr float kGecAcSeconds = 1.2f;      // from the crop to the end of the photo
  static constexpr float kBalloonSeconds = 2.0f;    // from the first show
  static constexpr float kEaseSeconds = 0.4f;       // zoom and flash fades
  static constexpr float kPhotoZoom = 4.2f;
  static constexpr float kFlashAlpha = 80.0f / 255.0f;
  static constexpr int kBalloonOnShow = 0;
  static constexpr int kBalloonAfterPhoto = 3;
  static constexpr const char* kCropRefused = "photo: the picture is not on screen";
  // How long the sign that the picture could not be kept stays up.
  static constexpr float kNotSavedSeconds = 3.0f;
  // Width of the photo of a draft for the album card; its height follows the picture's shape.
  static constexpr int kDraftPhotoWidth = 600;

  engine::Ref<engine::Component> Manager;          // the puzzle board, in the puzzle scene only
  engine::Ref<engine::GameObject> KapanacakArayuzObje;  // the interface object to hide
  // The board's cursor: it stands over the picture, so it hides with the interface.
  engine::Ref<engine::GameObject> KapanacakImlecObje;  // the cursor object to hide
  engine::Ref<engine::GameObject> KameraAyarOBje;  // camera-settings object: the drawing camera with its zoom
  engine::Ref<engine::Image> FlasResim;  // flash picture; its object carries the shutter sound
  bool GeriGidelimmi = false;            // "shall we go back": the next GecAc returns to the album
  engine::Ref<engine::GameObject> KalemBoyutObje;  // the pen-size panel
  // Set by the scene where the child's colouring can become a puzzle.
  pictures_out::BoardPictureNeed puzzleBoard;
  engine::Ref<engine::Camera> _camera;  // the camera that draws the catalogue pictures
  // Shown for a while when a photo's save did not reach the store or the album: the child sees
  // that the picture was not kept, and stays on it.
  engine::Ref<engine::GameObject> notSavedSign;

  Resimcek();
  void Start() override;
  // Closing or going to the background on the colouring screen: the drafts are kept, and the
  // picture on screen, when it has one, is photographed for its album card.
  void OnAppLeaving(engine::AppLeaving how) override;
  // The picture on screen makes way for another: with changes not saved, it is photographed for
  // the album card its draft will have.
  void PictureLeaving();
  engine::GameObject* KalemBoyutPanel() const override { return KalemBoyutObje.get(); }

  void ResimCekk();            // the camera button and the save answer: zoom reset, then the photo
  void GeriGitResimCek();      // the same photo, then back to the album
  void ZoomResett();
  void TakeScreenshot(const std::string& fileName);
  void AraYuzYakinlastir();    // the whole screen into the gallery and the album thumbnail
  void EkranResmiAlPuzzle();   // the puzzle's save button: its whole picture into the gallery
  void FlasAc();               // the shutter sound and the white flash fading in
  void FlasKapat();            // the flash gone
  void GecAc();                // end of a photo: the interface back, the album when asked, balloons
  void AnimasyonGel();         // a balloon, two seconds after the screen opens
  void HideNotSaved();

 private:
  engine::Ref<engine::RectTransform> ShapeneObje;  // the shapes' object "Shapes", set by ZoomResett
  engine::Ref<engine::Camera> Kameram;             // my camera, set by ZoomResett
  engine::Ref<Norvale::Tintcraft::Logic::ShapesManager> shapamanager;  // set by ZoomResett
  engine::Ref<engine::RectTransform> targetRect;

  engine::Sequence CutSpriteFromScreen();
  engine::Sequence ScreenshotAlVeKaydet();  // AraYuzYakinlastir's capture, at the end of the frame
  engine::Sequence SadeceEkranResmiCek();  // EkranResmiAlPuzzle's save, without thumbnail or GecAc
  void Yakinlastir(float oran);   // eases the photo camera's size to oran
  void BeyazlikVer(float oran);   // eases the flash's alpha to oran
  // Writes a photo of the picture on screen to `file` for an album card; false when the picture
  // is not on screen.
  bool PhotographForCard(const std::filesystem::path& file);
  void TakeScreenshotMessage() { TakeScreenshot({}); }
  void SetZoomControl(bool on) const;
  // Saves the colouring on screen with its album pictures (the photo taken, or none); false,
  // with the sign shown, when the save was not made.
  bool SaveShown(int picture, const engine::Texture* photo, const engine::Texture* boardPicture);
  bool saveFailed_ = false;
  void FindPictures();
  std::string GalleryFileName() const;
};
