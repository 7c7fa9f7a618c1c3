// The driver's own commands: time, calls, scene checks and the three dumps.
#include "engine/driver/script_driver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "platform/app_services.h"
#include "platform/cxx_compat.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace engine {
namespace {

constexpr double kLongestStall = 3600;  // real seconds

// The words of a line up to its comment. A word in double quotes may hold spaces and '#'
// ("Buttons and Colors"); there are no escapes inside.
std::optional<std::vector<std::string>> Words(const std::string& line, std::string& error) {
  // For example, call "Big Door" Open # now gives the three words call, Big Door and Open. An
  // empty line or a pure comment gives an empty list, which is not an error.
  std::vector<std::string> out;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // A comment needs no space before it: the word loop below also stops at '#', so "wait 1#x"
    // yields "wait" and "1".
    if (i == line.size() || line[i] == '#') return out;
    // A quote counts only at the start of a word; inside one, as in a"b, it is an ordinary
    // character.
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) {
        error = "unclosed quote";
        return std::nullopt;
      }
      // Takes the text between the quotes, so "" yields an empty word rather than none. The scan
      // resumes right after the closing quote.
      out.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#') ++i;
    out.push_back(line.substr(start, i - start));
  }
}

std::optional<std::string> WriteOut(const std::string& file, const std::string& text) {
  // "/dev/stdout" is a stream, not a file to replace.
  if (file == "/dev/stdout" || file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed at once so that the dump is not held back in the buffer while later commands run.
    std::fflush(stdout);
    return std::nullopt;
  }
  if (!App::WriteFile(file, text)) return "cannot write " + file;
  return std::nullopt;
}

// Both bounds are inclusive; equal bounds demand an exact count.
std::optional<std::string> ArgCount(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                                    const char* usage) {
  if (args.size() < min || args.size() > max) return std::string("usage: ") + usage;
  return std::nullopt;
}

// The first object of that name, in tree order, that has a component with the operation.
GameObject* FindCallTarget(const World& world, const std::string& object, const std::string& operation,
                           bool includeInactive) {
  GameObject* target = nullptr;
  for (const auto& root : world.roots()) {
    root->Walk(includeInactive, [&](const GameObject& o) {
      if (o.name() != object) return true;
      for (const auto& c : o.components())
        if (c->HasOperation(operation)) {
          // The world is searched as const, but the caller needs a mutable object to run the
          // operation on.
          target = const_cast<GameObject*>(&o);
          return false;
        }
      return true;
    });
    // Each Walk covers the tree of one root only. Without this stop a match under a later root
    // would replace the first one.
    if (target != nullptr) break;
  }
  return target;
}

}  // namespace

ScriptDriver::ScriptDriver(World& world) : world_(world) {}

// A function-local static is built on first use, so commands can be registered during static
// initialisation in any order. The table is shared by all drivers.
std::map<std::string, ScriptDriver::Command>& ScriptDriver::Commands() {
  static std::map<std::string, Command> commands;
  return commands;
}

// Describe runs these in the order of registration, so a later one sees, and can overwrite, what
// an earlier one wrote.
std::vector<ScriptDriver::TreeDecorator>& ScriptDriver::Decorators() {
  static std::vector<TreeDecorator> decorators;
  return decorators;
}

// Registering a name again replaces the earlier command. A name that Builtin or InputCommand
// handles is never looked up here, because RunLine asks those two first.
void ScriptDriver::RegisterCommand(std::string name, Command command) { Commands()[std::move(name)] = std::move(command); }
void ScriptDriver::RegisterTreeDecorator(TreeDecorator decorator) { Decorators().push_back(std::move(decorator)); }

std::optional<double> ScriptDriver::Number(const std::string& text) {
  double v = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = cxx::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ScriptDriver::Integer(const std::string& text) {
  long long v = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = cxx::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// Stops at the first line that fails and returns its error with the line number, counted from 1
// with blank and comment lines included.
std::optional<std::string> ScriptDriver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (auto err = RunLine(line)) return "line " + std::to_string(number) + ": " + *err;
    // Tested after each line, so the line that asked to quit is finished first. The remaining
    // lines are skipped and the run still counts as a success.
    if (App::QuitRequested()) break;
  }
  return std::nullopt;
}

// Offers the words to Builtin, then InputCommand, then the registered commands. The handled flag
// is needed because an empty result alone could mean either success or a name that was not
// recognised.
std::optional<std::string> ScriptDriver::RunLine(const std::string& line) {
  std::string error;
  auto parsed = Words(line, error);
  if (!parsed) return error;
  auto& words = *parsed;
  if (words.empty()) return std::nullopt;
  // Must be a copy: the erase below shifts the words down, and a reference would then name the
  // first argument.
  const std::string name = words.front();
  words.erase(words.begin());
  bool handled = false;
  auto result = Builtin(name, words, handled);
  if (handled) return result;
  result = InputCommand(name, words, handled);
  if (handled) return result;
  auto it = Commands().find(name);
  if (it == Commands().end()) return "unknown command '" + name + "'";
  return it->second(words);
}

std::optional<std::string> ScriptDriver::Builtin(const std::string& name, const std::vector<std::string>& args,
                                                 bool& handled) {
  handled = true;
  if (name == "wait") {
    if (auto e = ArgCount(args, 1, 1, "wait SECONDS")) return e;
    const auto s = Number(args[0]);
    if (!s || *s < 0) return "bad number of seconds '" + args[0] + "'";
    // Whole 1/60 s frames, rounded to the nearest, so "wait 1.5" is exactly 90 frames.
    RunUntilQuit(static_cast<long long>(std::lround(*s * 60.0)));
    return std::nullopt;
  }
  if (name == "frames") {
    if (auto e = ArgCount(args, 1, 1, "frames N")) return e;
    const auto n = Integer(args[0]);
    if (!n || *n < 0) return "bad frame count '" + args[0] + "'";
    RunUntilQuit(*n);
    return std::nullopt;
  }
  if (name == "stall") {
    // A step that does not come back, for trying what a stop signal does to a stuck game.
    if (auto e = ArgCount(args, 1, 1, "stall SECONDS")) return e;
    const auto s = Number(args[0]);
    if (!s || *s < 0 || *s > kLongestStall) return "bad number of seconds '" + args[0] + "'";
    std::this_thread::sleep_for(std::chrono::duration<double>(*s));
    return std::nullopt;
  }
  if (name == "close") {
    // What closing the window does: the run ends after this line, as the app would.
    if (auto e = ArgCount(args, 0, 0, "close")) return e;
    App::Quit();
    return std::nullopt;
  }
  if (name == "background") {
    // What the platform's move to the background does; the frame after it announces it.
    if (auto e = ArgCount(args, 0, 0, "background")) return e;
    App::GoToBackground();
    RunUntilQuit(1);
    return std::nullopt;
  }
  if (name == "foreground") {
    // The game is in sight again after "background".
    if (auto e = ArgCount(args, 0, 0, "foreground")) return e;
    App::ComeToForeground();
    return std::nullopt;
  }
  if (name == "call") {
    if (auto e = ArgCount(args, 2, 3, "call OBJECT OPERATION [INT]")) return e;
    int arg = 0;
    if (args.size() == 3) {
      const auto v = Integer(args[2]);
      if (!v) return "bad integer '" + args[2] + "'";
      arg = static_cast<int>(*v);
    }
    // Active objects first, as a child would see them; then any object of that name.
    GameObject* target = FindCallTarget(world_, args[0], args[1], false);
    if (target == nullptr) target = FindCallTarget(world_, args[0], args[1], true);
    if (target == nullptr) return "no object '" + args[0] + "' with operation '" + args[1] + "'";
    for (const auto& c : target->components())
      if (c->CallOperation(args[1], arg)) return std::nullopt;
    return "no object '" + args[0] + "' with operation '" + args[1] + "'";
  }
  if (name == "expect-scene") {
    if (auto e = ArgCount(args, 1, 1, "expect-scene NAME")) return e;
    if (world_.activeScene() != args[0]) return "expected scene '" + args[0] + "', active is '" + world_.activeScene() + "'";
    return std::nullopt;
  }
  if (name == "dump") {
    if (auto e = ArgCount(args, 2, 2, "dump settings|tree|log FILE")) return e;
    if (args[0] == "settings") return WriteOut(args[1], Settings::DumpJson() + "\n");
    if (args[0] == "tree") return WriteOut(args[1], TreeJson() + "\n");
    if (args[0] == "log") return WriteOut(args[1], LogText());
    return "unknown dump '" + args[0] + "'";
  }
  handled = false;
  return std::nullopt;
}

void ScriptDriver::RunUntilQuit(long long frames) {
  // A stop signal during a long wait ends it at once, as it ends the window's loop.
  for (long long i = 0; i < frames && !App::QuitRequested(); ++i) world_.Frame();
}

// Builds one flat array rather than nested objects; the path in each entry shows where it belongs.
// Inactive objects are included and can be told apart by their "active" value.
std::string ScriptDriver::TreeJson() const {
  auto out = nlohmann::json::array();
  for (const auto& root : world_.roots()) {
    root->Walk(true, [&](const GameObject& o) {
      out.push_back(Describe(o));
      return true;
    });
  }
  return out.dump();
}

nlohmann::json ScriptDriver::Describe(const GameObject& o) {
  nlohmann::json entry;
  entry["name"] = o.name();
  entry["tag"] = o.tag();
  entry["path"] = o.Path();
  entry["active"] = o.activeInHierarchy();
  // A destroyed component can still be in the object's list, so those are filtered out.
  auto comps = nlohmann::json::array();
  for (const auto& c : o.components())
    if (!c->IsDestroyed()) comps.push_back(c->ClassName());
  entry["components"] = comps;
  // Set before the decorators run, so the key exists even when none of them fills it; tap-object
  // relies on finding either null or a rect here.
  entry["screen_rect"] = nullptr;
  for (const auto& d : Decorators()) d(o, entry);
  return entry;
}

std::string ScriptDriver::LogText() const {
  std::string text;
  // Only errors get a prefix. Each entry adds its own line break, so an empty log gives empty
  // text.
  for (const auto& l : Log::Lines()) text += (l.error ? "error: " : "") + l.text + "\n";
  return text;
}

}  // namespace engine
