// The automation driver's input commands: taps, presses, drags, touches, keys and the wheel, fed
// through InputFeed the way the desktop backend feeds a real mouse. Each command runs frames
// until its events have landed, so the next line of a script sees their effect.
#include <cmath>

#include "engine/driver/script_driver.h"
#include "engine/input/input_state.h"

namespace engine::input {
namespace {

using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

Result Usage(const char* usage) { return std::string("usage: ") + usage; }

// Reads "X Y" at args[first]; script coordinates are reference pixels from the top-left.
bool Point(const Args& args, std::size_t first, Vec2& out) {
  if (args.size() < first + 2) return false;
  const auto x = ScriptDriver::Number(args[first]);
  const auto y = ScriptDriver::Number(args[first + 1]);
  if (!x || !y) return false;
  out = {static_cast<float>(*x), static_cast<float>(*y)};
  return true;
}

bool Finger(const std::string& text, int& id) {
  const auto v = ScriptDriver::Integer(text);
  if (!v || *v < 0) return false;
  id = static_cast<int>(*v);
  return true;
}

void Settle() {
  // Every queued event lands within a few frames (one edge per frame); the cap is a safeguard.
  World& world = World::Current();
  int frames = 0;
  do {
    world.Frame();
  } while (PendingEvents() > 0 && ++frames < 16);
}

// The centre of the first active object of that name that is on the screen, as the tree dump
// places it.
std::optional<Vec2> CentreOf(const std::string& name) {
  const auto tree = nlohmann::json::parse(ScriptDriver(World::Current()).TreeJson());
  for (const auto& entry : tree) {
    if (entry["name"] != name || !entry["active"].get<bool>() || !entry["screen_rect"].is_array()) continue;
    const auto& r = entry["screen_rect"];
    return Vec2{r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f};
  }
  return std::nullopt;
}

void Button(const std::string& name, int button, bool down, const char* usage) {
  ScriptDriver::RegisterCommand(name, [button, down, usage](const Args& args) -> Result {
    Vec2 p;
    if (args.size() != 2 || !Point(args, 0, p)) return Usage(usage);
    InputFeed::MouseButton(button, down, p);
    Settle();
    return std::nullopt;
  });
}

}  // namespace

void RegisterDriverCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  ScriptDriver::RegisterCommand("tap", [](const Args& args) -> Result {
    Vec2 p;
    if (args.size() != 2 || !Point(args, 0, p)) return Usage("tap X Y");
    InputFeed::MouseButton(0, true, p);
    InputFeed::MouseButton(0, false, p);  // lands one frame after the press
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("tap-object", [](const Args& args) -> Result {
    if (args.size() != 1) return Usage("tap-object NAME");
    const auto centre = CentreOf(args[0]);
    if (!centre) return "no active object '" + args[0] + "' on the screen";
    InputFeed::MouseButton(0, true, *centre);
    InputFeed::MouseButton(0, false, *centre);
    Settle();
    return std::nullopt;
  });
  Button("press", 0, true, "press X Y");
  Button("release", 0, false, "release X Y");
  Button("right-press", 1, true, "right-press X Y");
  Button("right-release", 1, false, "right-release X Y");
  ScriptDriver::RegisterCommand("move", [](const Args& args) -> Result {
    Vec2 p;
    if (args.size() != 2 || !Point(args, 0, p)) return Usage("move X Y");
    InputFeed::MouseMove(p);
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("drag", [](const Args& args) -> Result {
    Vec2 from, to;
    double seconds = -1;
    if (args.size() == 5)
      if (const auto s = ScriptDriver::Number(args[4])) seconds = *s;
    if (!Point(args, 0, from) || !Point(args, 2, to) || seconds < 0) return Usage("drag X1 Y1 X2 Y2 SECONDS");
    // One move a frame, evenly spaced, the last one on the end point.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    InputFeed::MouseButton(0, true, from);
    Settle();
    for (int i = 1; i <= steps; ++i) {
      InputFeed::MouseMove(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Settle();
    }
    InputFeed::MouseButton(0, false, to);
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("touch-begin", [](const Args& args) -> Result {
    int id = 0;
    Vec2 p;
    if (args.size() != 3 || !Finger(args[0], id) || !Point(args, 1, p)) return Usage("touch-begin ID X Y");
    InputFeed::TouchBegin(id, p);
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("touch-move", [](const Args& args) -> Result {
    int id = 0;
    Vec2 p;
    if (args.size() != 3 || !Finger(args[0], id) || !Point(args, 1, p)) return Usage("touch-move ID X Y");
    InputFeed::TouchMove(id, p);
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("touch-end", [](const Args& args) -> Result {
    int id = 0;
    if (args.size() != 1 || !Finger(args[0], id)) return Usage("touch-end ID");
    InputFeed::TouchEnd(id);
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("key", [](const Args& args) -> Result {
    KeyCode key{};
    if (args.size() != 1) return Usage("key NAME");
    if (!InputFeed::KeyFromName(args[0], key)) return "unknown key '" + args[0] + "' (Escape, Left, Right, Up, Down, Space)";
    InputFeed::Key(key, true);
    InputFeed::Key(key, false);  // lands one frame after the press
    Settle();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("wheel", [](const Args& args) -> Result {
    const auto dy = args.size() == 1 ? ScriptDriver::Number(args[0]) : std::nullopt;
    if (!dy.has_value()) return Usage("wheel DY");
    InputFeed::Wheel(static_cast<float>(dy.value()));
    Settle();
    return std::nullopt;
  });
}

}  // namespace engine::input
