// The driver's input commands: each queues what a finger, mouse or key would do and lets a frame
// pass, so the game sees the event exactly as from the desktop backend.
#include <cmath>
#include <limits>

#include "engine/driver/script_driver.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/types.h"

namespace engine {
namespace {

// Button numbers for InputFeed::MouseButton; tap and drag use the primary one.
constexpr int kPrimary = 0;
constexpr int kSecondary = 1;

// Parses exactly `count` arguments and appends them to `out`, so callers pass an empty vector and
// may index it up to count - 1 once no error comes back. After a bad number, the ones before it
// stay in `out`.
std::optional<std::string> Points(const std::vector<std::string>& args, std::size_t count, const char* usage,
                                  std::vector<float>& out) {
  if (args.size() != count) return std::string("usage: ") + usage;
  for (const auto& a : args) {
    const auto v = ScriptDriver::Number(a);
    // Beyond float's range the conversion itself would be undefined.
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return "bad number '" + a + "'";
    out.push_back(static_cast<float>(*v));
  }
  return std::nullopt;
}

}  // namespace

// RunLine tries this after Builtin and before the registered commands, so a name matched here wins
// over a registered one. `handled` stays true when a matched command fails, which makes RunLine
// report that error instead of looking further.
std::optional<std::string> ScriptDriver::InputCommand(const std::string& name, const std::vector<std::string>& args,
                                                      bool& handled) {
  handled = true;
  std::vector<float> v;
  auto mouse = [&](int button, bool down) -> std::optional<std::string> {
    if (auto e = Points(args, 2, (name + " X Y").c_str(), v)) return e;
    InputFeed::MouseButton(button, down, {v[0], v[1]});
    world_.Frame();
    return std::nullopt;
  };
  if (name == "press") return mouse(kPrimary, true);
  if (name == "release") return mouse(kPrimary, false);
  if (name == "right-press") return mouse(kSecondary, true);
  if (name == "right-release") return mouse(kSecondary, false);
  if (name == "move") {
    if (auto e = Points(args, 2, "move X Y", v)) return e;
    InputFeed::MouseMove({v[0], v[1]});
    world_.Frame();
    return std::nullopt;
  }
  if (name == "tap") {
    if (auto e = Points(args, 2, "tap X Y", v)) return e;
    // The pointer moves and presses in one frame and releases in the next, so the game gets a
    // frame with the button down.
    InputFeed::MouseMove({v[0], v[1]});
    InputFeed::MouseButton(kPrimary, true, {v[0], v[1]});
    world_.Frame();
    InputFeed::MouseButton(kPrimary, false, {v[0], v[1]});
    world_.Frame();
    return std::nullopt;
  }
  if (name == "drag") {
    if (auto e = Points(args, 5, "drag X1 Y1 X2 Y2 SECONDS", v)) return e;
    // Seconds become whole 1/60 s frames: 0.5 gives 30. The check comes before any event is
    // queued, so a refused drag leaves no button down.
    const auto frames = ToIntChecked(std::round(v[4] * 60.0f));
    if (v[4] < 0 || !frames) return "bad number of seconds '" + args[4] + "'";
    const Vec2 from{v[0], v[1]}, to{v[2], v[3]};
    InputFeed::MouseMove(from);
    InputFeed::MouseButton(kPrimary, true, from);
    world_.Frame();
    // At least one step, so a drag of 0 seconds still reaches the end point and the division below
    // is never by zero.
    const int steps = std::max(1, *frames);
    // A stop signal ends a long drag as it ends a long wait.
    for (int i = 1; i <= steps && !App::QuitRequested(); ++i) {
      // With 30 steps the first move covers 1/30 of the way and the last, at i == steps, lands on
      // `to`.
      InputFeed::MouseMove(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      world_.Frame();
    }
    // Runs after an interrupted drag too, so the press always gets its release.
    InputFeed::MouseButton(kPrimary, false, to);
    world_.Frame();
    return std::nullopt;
  }
  if (name == "touch-begin" || name == "touch-move") {
    if (auto e = Points(args, 3, (name + " ID X Y").c_str(), v)) return e;
    const auto id = ToIntChecked(v[0]);
    if (!id) return "bad touch id '" + args[0] + "'";
    name == "touch-begin" ? InputFeed::TouchBegin(*id, {v[1], v[2]}) : InputFeed::TouchMove(*id, {v[1], v[2]});
    world_.Frame();
    return std::nullopt;
  }
  if (name == "touch-end") {
    if (auto e = Points(args, 1, "touch-end ID", v)) return e;
    const auto id = ToIntChecked(v[0]);
    if (!id) return "bad touch id '" + args[0] + "'";
    InputFeed::TouchEnd(*id);
    world_.Frame();
    return std::nullopt;
  }
  if (name == "key") {
    if (args.size() != 1) return std::string("usage: key NAME");
    KeyCode key{};
    // Looked up before anything is queued, so an unknown name costs no frame.
    if (!InputFeed::KeyFromName(args[0], key)) return "unknown key '" + args[0] + "'";
    InputFeed::Key(key, true);
    world_.Frame();
    InputFeed::Key(key, false);
    world_.Frame();
    return std::nullopt;
  }
  if (name == "tap-object") {
    if (args.size() != 1) return std::string("usage: tap-object NAME");
    auto target = GameObject::Find(args[0]);
    if (!target) return "no active object '" + args[0] + "'";
    // Where the tree dump says it is drawn.
    const auto rect = Describe(*target)["screen_rect"];
    // Describe starts this field as null, and it stays null unless a tree decorator fills it in.
    if (!rect.is_array() || rect.size() != 4) return "object '" + args[0] + "' is not drawn on screen";
    // The rectangle is x, y, width, height: [100, 40, 60, 20] is tapped at 130, 50.
    const float cx = rect[0].get<float>() + rect[2].get<float>() / 2;
    const float cy = rect[1].get<float>() + rect[3].get<float>() / 2;
    return InputCommand("tap", {std::to_string(cx), std::to_string(cy)}, handled);
  }
  if (name == "wheel") {
    if (auto e = Points(args, 1, "wheel DY", v)) return e;
    InputFeed::Wheel(v[0]);
    world_.Frame();
    return std::nullopt;
  }
  // No name matched, so RunLine goes on to the registered commands.
  handled = false;
  return std::nullopt;
}

}  // namespace engine
