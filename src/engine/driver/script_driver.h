// The automation driver: runs a script of commands against the real app on the fixed-step
// clock. One command per line, '#' starts a comment. Engine services add their own commands
// (input, screenshots) and their own fields to the tree dump through the registries below.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/world.h"

namespace engine {

class ScriptDriver {
 public:
  // A command gets its arguments (the words after its name) and returns an error text to stop
  // the run, or nothing to go on.
  using Command = std::function<std::optional<std::string>(const std::vector<std::string>& args)>;
  // Adds fields of one object's entry in "dump tree".
  using TreeDecorator = std::function<void(const GameObject&, nlohmann::json& entry)>;

  explicit ScriptDriver(World& world);

  static void RegisterCommand(std::string name, Command command);
  static void RegisterTreeDecorator(TreeDecorator decorator);

  // Runs every line; on the first failure returns "line N: reason".
  std::optional<std::string> Run(std::istream& script);
  std::optional<std::string> RunLine(const std::string& line);

  // The tree dump as JSON text, as "dump tree" writes it.
  std::string TreeJson() const;
  // One object's entry of the tree dump.
  static nlohmann::json Describe(const GameObject& object);
  std::string LogText() const;

  // Parsing helpers for commands.
  static std::optional<double> Number(const std::string& text);
  static std::optional<long long> Integer(const std::string& text);

 private:
  static std::map<std::string, Command>& Commands();
  static std::vector<TreeDecorator>& Decorators();
  // Frames, one by one, until `frames` have run or the app was asked to quit.
  void RunUntilQuit(long long frames);
  std::optional<std::string> Builtin(const std::string& name, const std::vector<std::string>& args, bool& handled);
  // Input commands, tap-object included (input_commands.cpp).
  std::optional<std::string> InputCommand(const std::string& name, const std::vector<std::string>& args, bool& handled);

  World& world_;
};

}  // namespace engine
