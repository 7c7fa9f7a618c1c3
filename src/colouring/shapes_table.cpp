// Building the album's pages and buttons, and keeping the page on screen as the picture to open.
#include "colouring/shapes_table.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "colouring/colouring_names.h"
#include "colouring/data_manager.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/ui_events.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

namespace {

// Lengths equal within what float rounding leaves (the highlight's test).
bool NearlyEqual(float a, float b) {
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * 1.1920929e-7f);
}

void ResetTransform(engine::GameObject& object) {
  object.transform().localPosition = {0, 0, 0};
  object.transform().localEulerAngles = {0, 0, 0};
  object.transform().localScale = {1, 1, 1};
}

}  // namespace

ShapesTable::ShapesTable() {
  RegisterOperation("Sneple", &ShapesTable::Sneple);
  RegisterOperation("OnChangeGroup", &ShapesTable::OnChangeGroup);
  RegisterOperation("CreateShapes", &ShapesTable::CreateShapes);
}

void ShapesTable::Awake() {
  shapes.clear();
  CreateShapes();
  if (ShapesManager* manager = ShapesManager::instance.get()) {
    if (scrollSlider) scrollSlider->currentGroupIndex = manager->lastSelectedShape;
    Invoke("Sneple", kSnepleDelay);
  }
}

void ShapesTable::Update() {
  if (!lastShape || !shapeBright) return;
  const engine::Vec3 target = lastShape->transform().position();
  if (!NearlyEqual(target.Length(), shapeBright->transform().position().Length()))
    shapeBright->transform().SetPosition(target);
}

void ShapesTable::CreateShapes() {
  EditlenmisResim = engine::GameObject::FindTemplate(kSavedImageTemplate);
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return;
  shapes.clear();

  const int count = static_cast<int>(manager->shapes.size());
  // A page holds at least one button, whatever the scene says.
  const int perGroup = std::max(1, shapesPerGroup);
  engine::Ref<engine::GameObject> group;
  for (int i = 0; i < count; ++i) {
    if (i % perGroup == 0) {
      const int g = i / perGroup;
      group = Group::CreateGroup(shapesGroupPrefab, groupsParent, g, columnsPerGroup);
      if (!EnableGroupGridLayout && group)
        if (auto* grid = group->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
      if (createGroupsPointers) Pointer::CreatePointer(g, group, pointerPrefab, pointersParent);
    }
    if (auto button = CreateButton(i, group)) AddThumbnail(i, *button);
    if (i + 1 == count) {
      engine::Canvas::ForceUpdateCanvases();
      if (groupsParent)
        if (auto* grid = groupsParent->GetComponent<engine::GridLayoutGroup>()) grid->padding.left = kGroupsLeftPadding;
      SetGroupsSpacing(kBuiltGroupsSpacing);
      engine::Canvas::ForceUpdateCanvases();
    }
  }
  engine::Log::Line(count == 0 ? kNoShapes : kShapesCreated);
}

engine::Ref<engine::GameObject> ShapesTable::CreateButton(int index, const engine::Ref<engine::GameObject>& group) {
  engine::BuildScope build;  // named and numbered before it wakes
  auto button = engine::GameObject::Instantiate(shapePrefab, group);
  if (!button) return {};
  ResetTransform(*button);
  button->SetName(kShapeNamePrefix + std::to_string(index + 1));
  auto& rect = engine::RectTransform::Require(*button);
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  if (auto* shape = button->GetComponent<TableShape>()) {
    shape->ID = index + 1;
    shapes.emplace_back(shape);
    if (auto* clicks = button->GetComponent<engine::Button>()) {
      engine::Ref<TableShape> tapped(shape);
      clicks->onClick.AddListener([tapped] {
        if (tapped) AlbumShapeTapped(*tapped);
      });
    }
  }
  return button;
}

// The live picture is copied without what makes it paintable: its pointer triggers, the
// colouring screen's handlers and its colourable parts. A saved colouring goes over it.
void ShapesTable::AddThumbnail(int index, engine::GameObject& button) {
  const auto& live = ShapesManager::instance->shapes[static_cast<std::size_t>(index)].gamePrefab;
  engine::RectTransform* thumbRect = nullptr;
  engine::BuildScope build;  // nothing of the copy wakes before it is cleaned
  if (live) {
    auto thumb = engine::GameObject::Instantiate(live, &button);
    ResetTransform(*thumb);
    for (const auto& component : thumb->components()) {
      if (dynamic_cast<engine::EventTrigger*>(component.get()) == nullptr && component->ClassName() != kUiEventsClass)
        continue;
      component->SetEnabled(false);
      engine::GameObject::DestroyComponent(component.get());
    }
    if (engine::GameObject* parts = thumb->FindChild(kPartsChild)) engine::GameObject::DestroyImmediate(parts);
    thumbRect = &engine::RectTransform::Require(*thumb);
    thumbRect->SetAnchors({0, 0}, {1, 1});
    thumbRect->SetOffsetMin({0, 0});
    thumbRect->SetOffsetMax({0, 0});
    if (auto* image = thumb->GetComponent<engine::Image>()) image->SetEnabled(true);
    thumb->SetActive(true);
  }

  std::filesystem::path saved = engine::App::CacheDir() / (std::to_string(index) + kSavedImageSuffix);
  // A picture left unanswered shows what its draft shows, when there is a photo of it.
  if (DataManager::HasDraft(index) && engine::App::FileExists(DraftImagePath(index))) saved = DraftImagePath(index);
  std::error_code error;
  if (std::filesystem::exists(saved, error) && !engine::App::FileExists(saved)) {
    // A folder (or anything else) in the picture's place: the plain picture shows, and the name
    // is freed for the next save.
    engine::App::SetAsideDamaged(saved, kSavedImageWhat, kNotAFile);
    return;
  }
  if (!EditlenmisResim || !engine::App::FileExists(saved)) return;
  auto picture = LoadSprite(saved.string());
  if (!picture) {
    // The plain thumbnail shows instead; the file goes aside, so the next album neither tries
    // it again nor logs it again, and the next save writes a good one in its place.
    engine::App::SetAsideDamaged(saved, kSavedImageWhat, kDoesNotDecode);
    return;
  }
  auto overlay = engine::GameObject::Instantiate(EditlenmisResim, &button);
  ResetTransform(*overlay);
  auto& overlayRect = engine::RectTransform::Require(*overlay);
  constexpr engine::Vec3 kScale{kSavedImageScale, kSavedImageScale, kSavedImageScale};
  if (thumbRect != nullptr) {
    overlayRect.SetAnchors(thumbRect->anchorMin(), thumbRect->anchorMax());
    overlayRect.SetAnchoredPosition(thumbRect->anchoredPosition());
    overlayRect.SetSizeDelta(thumbRect->sizeDelta());
    thumbRect->transform().localScale = kScale;
  }
  overlay->transform().localScale = kScale;
  if (auto* image = overlay->GetComponent<engine::Image>()) image->sprite = std::move(picture);
}

std::filesystem::path ShapesTable::DraftImagePath(int picture) {
  return engine::App::CacheDir() / (std::to_string(picture) + kDraftImageSuffix);
}

std::filesystem::path ShapesTable::LeftImagePath(int picture) {
  return engine::App::CacheDir() / (std::to_string(picture) + kLeftImageSuffix);
}

void ShapesTable::Sneple() {
  if (ShapesManager::instance && scrollSlider) scrollSlider->GurupTekrarGel();
}

void ShapesTable::OnChangeGroup(int currentGroup) {
  if (saveLastSelectedGroup && ShapesManager::instance) ShapesManager::instance->lastSelectedShape = currentGroup;
  SetGroupsSpacing(kPagedGroupsSpacing);
}

void ShapesTable::SetGroupsSpacing(float x) {
  if (!groupsParent) return;
  if (auto* grid = groupsParent->GetComponent<engine::GridLayoutGroup>()) grid->spacing = {x, 0.0f};
}

std::shared_ptr<engine::Sprite> ShapesTable::LoadSprite(const std::string& path) {
  if (path.empty()) return nullptr;
  const engine::ImageResult image = engine::LoadImageFile(path);  // says why when it refuses
  if (!image) return nullptr;
  const auto& texture = image.texture;
  texture->Stow();  // the album shows one page at a time
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                {0.5f, 0.5f});
}

// The page, not the button, names the picture that opens (the album keeps lastSelectedShape on
// the page on screen); the button is what the handler remembers against a second tap.
void AlbumShapeTapped(TableShape& shape) {
  if (auto* events = engine::GameObject::FindObjectOfType<UIEvents>()) events->AlbumShapeEvent(&shape);
}

void PointerTapped(Pointer& pointer) {
  const auto* table = engine::GameObject::FindObjectOfType<ShapesTable>();
  ScrollSlider* slider = table != nullptr ? table->scrollSlider.get() : nullptr;
  if (!pointer.group || slider == nullptr) return;
  slider->DisableCurrentPointer();
  slider->currentGroupIndex = pointer.group->Index;
  slider->GoToCurrentGroup();
}

}  // namespace Norvale::Tintcraft::Logic
