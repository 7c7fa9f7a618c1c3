// Reading a dealt puzzle board from a scripted run's tree dump: where objects are drawn, and
// the pieces of a tray in the order they lie.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace testsupport {

// A screen rectangle of a tree dump, in script pixels (origin top-left).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
};

inline Rect RectOf(const nlohmann::json& entry) {
  const auto& r = entry["screen_rect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The pieces of a tray from the bottom up, as the tree lists them.
inline std::vector<std::string> TrayOrder(const nlohmann::json& tree, const std::string& tray) {
  std::vector<std::string> out;
  const std::string prefix = "Puzzle Canvas/" + tray + " View/" + tray + "/";
  for (const auto& e : tree) {
    const std::string path = e["path"];
    if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) out.push_back(e["name"]);
  }
  return out;
}

}  // namespace testsupport
