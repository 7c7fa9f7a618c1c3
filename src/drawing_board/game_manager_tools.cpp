// The controller's tool contents: one live copy of every tool's content buttons under one
// parent, the current tool's shown; the selected content kept as one index shared by all tools.
#include <string>

#include "drawing_board/game_manager.h"
#include "drawing_board/ui_events.h"
#include "platform/log.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// Builds the content buttons of the tools and keeps the chosen one in step with cursor, tool
// pictures and thickness samples. InstantiateToolsContents comes first, because it puts live
// copies into each tool's contents, and the other methods work on those entries.
// LoadCurrentToolContents shows the current tool's copies and picks the one at
// Tool::selectedContentIndex, while SelectToolContent handles a new choice and moves that index.
// Both end up in ChangeThicknessSizeColor, which reads currentToolContent, so that must be set
// before.
void SetShadowEffect(engine::GameObject& button, bool on) {
  if (auto* shadow = button.GetComponent<engine::Shadow>()) shadow->SetEnabled(on);
}

ToolContent* ContentOf(const engine::Ref<engine::GameObject>& entry) {
  return entry ? entry->GetComponent<ToolContent>() : nullptr;
}

}  // namespace

void GameManager::InstantiateToolsContents() {
  if (!toolContentsParent) {
    engine::Log::Line(kNoContentsParent);
    return;
  }
  for (const auto& child : toolContentsParent->children()) engine::GameObject::Destroy(child.get());
  for (const auto& ref : tools) {
    Tool* tool = ref.get();
    if (tool == nullptr) continue;
    for (auto& entry : tool->contents) {
      // Empty entries and entries without a ToolContent are left as they are and get no button.
      if (ContentOf(entry) == nullptr) continue;
      engine::BuildScope hold;
      auto copy = engine::GameObject::Instantiate(entry, {0.0f, 0.0f, 0.0f}, toolContentsParent);
      copy->SetName(entry->name());
      copy->transform().localScale = {1.0f, 1.0f, 1.0f};
      copy->transform().localEulerAngles = {0.0f, 0.0f, tool->contentRotation};
      if (auto* button = copy->GetComponent<engine::Button>()) {
        // The listener holds the copy's own content, not the loop's variables, and looks up
        // uiEvents at the click, so the events object may appear later than the buttons.
        button->onClick.AddListener([content = engine::Ref<ToolContent>(copy->GetComponent<ToolContent>())] {
          if (UIEvents* events = uiEvents.get()) events->ToolContentClickEvent(content.get());
        });
      }
      // Hidden by default, then shown only for the current tool; without a current tool all copies
      // stay hidden.
      copy->SetActive(false);
      if (const Tool* current = currentTool.get()) {
        SetShadowEffect(*copy, current->enableContentsShadow);
        copy->SetActive(tool == current);
      }
      // entry is a reference into the tool's list, so from here on the tool points at the live
      // copy and no longer at the template.
      entry = copy;
    }
  }
}

void GameManager::LoadCurrentToolContents() {
  Tool* tool = currentTool.get();
  if (tool == nullptr) {
    engine::Log::Line(kNoCurrentTool);
    return;
  }
  if (!toolContentsParent) return;
  if (auto* grid = toolContentsParent->GetComponent<engine::GridLayoutGroup>()) {
    grid->cellSize = tool->sliderContentsCellSize;
    grid->spacing = tool->sliderContentsSpacing;
  }
  for (int i = 0; i < static_cast<int>(tool->contents.size()); ++i) {
    const auto& entry = tool->contents[static_cast<std::size_t>(i)];
    ToolContent* content = ContentOf(entry);
    if (content == nullptr) continue;
    entry->SetActive(true);
    SetShadowEffect(*entry, tool->enableContentsShadow);
    // All contents are shown, but only the one at the shared index becomes current. If the tool
    // has fewer contents than that, currentToolContent stays as it was.
    if (i != Tool::selectedContentIndex) continue;
    content->EnableSelection();
    // A tool that is its own cursor keeps its cursor picture whatever content is chosen.
    if (!tool->useAsCursor) currentCursorSprite = ButtonPicture(entry.get());
    currentToolContent = content;
  }
  ChangeThicknessSizeColor();
}

void GameManager::SelectToolContent(ToolContent* content) {
  if (content == nullptr) return;
  // The old content is switched off first and the new one on at the very end, so choosing the same
  // content again still leaves it selected.
  if (ToolContent* old = currentToolContent.get()) old->DisableSelection();
  currentToolContent = content;
  Tool* tool = currentTool.get();
  if (tool == nullptr || !tool->useAsCursor) currentCursorSprite = ButtonPicture(&content->gameObject());
  if (tool != nullptr) {
    const std::string& name = content->gameObject().name();
    // The content's place is found by name, and the first match counts. The index is left alone
    // when the current tool has no content of that name.
    for (int a = 0; a < static_cast<int>(tool->contents.size()); ++a) {
      const auto& entry = tool->contents[static_cast<std::size_t>(a)];
      if (!entry || entry->name() != name) continue;
      Tool::selectedContentIndex = a;
      // Every other tool shows its content of the same place, so switching keeps the colour.
      for (const auto& ref : tools) {
        Tool* other = ref.get();
        // Tools too short for this place keep their picture: with a = 4, a tool needs at least
        // five contents.
        if (other == nullptr || other->useAsCursor || static_cast<int>(other->contents.size()) <= a) continue;
        if (const auto& same = other->contents[static_cast<std::size_t>(a)])
          SetButtonPicture(&other->gameObject(), ButtonPicture(same.get()));
      }
      break;
    }
  }
  SetShapeOrderColor();
  ChangeThicknessSizeColor();
  content->EnableSelection();
}

// Touches only this tool's copies, so switching tools takes a hide for the old one and a show for
// the new one. Neither call changes the selection.
void GameManager::HideToolContents(Tool* tool) {
  if (tool == nullptr) return;
  for (const auto& entry : tool->contents)
    if (entry) entry->SetActive(false);
}

void GameManager::ShowToolContents(Tool* tool) {
  if (tool == nullptr) return;
  for (const auto& entry : tool->contents)
    if (entry) entry->SetActive(true);
}

void GameManager::ChangeThicknessSizeColor() {
  const ToolContent* content = currentToolContent.get();
  if (content == nullptr) {
    engine::Log::Line(kNoCurrentContent);
    return;
  }
  if (thicknessSizeImages.empty()) return;
  RenkDegistir(content->ContentColor());
  ThicknessSize* chosen = currentThickness.get();
  // The other sizes are switched off before the chosen one is switched on, so at most one sample
  // is marked. Images without a ThicknessSize are passed over.
  for (const auto& image : thicknessSizeImages)
    if (auto* size = image ? image->gameObject().GetComponent<ThicknessSize>() : nullptr; size != nullptr && size != chosen)
      size->DisableSelection();
  if (chosen != nullptr) chosen->EnableSelection();
}

void GameManager::RenkDegistir(engine::RgbaF renk) {
  // Alpha is fixed at 1, so a see-through content colour still gives a solid sample.
  for (const auto& image : thicknessSizeImages)
    if (image) image->color = {renk.r, renk.g, renk.b, 1.0f};
}

}  // namespace Norvale::Tintcraft::Logic
