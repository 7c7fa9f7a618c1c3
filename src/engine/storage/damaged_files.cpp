// Setting a damaged file aside: the one way every store of the game keeps what it cannot read.
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/app_services.h"
#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// UTC, to the second, so the text does not depend on the local time zone. Two calls within one
// second give the same stamp, which FreeName tells apart.
std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

fs::path WithSuffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

// A name beside `file` that nothing has yet, companions included.
fs::path FreeName(const fs::path& file, std::span<const char* const> companions) {
  const std::string base = App::kDamagedSuffix + TimeStamp();
  auto taken = [&](const fs::path& name) {
    std::error_code ec;
    // symlink_status does not follow links, so even a link that points nowhere counts as taken.
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* companion : companions)
      if (fs::exists(fs::symlink_status(WithSuffix(name, companion), ec))) return true;
    return false;
  };
  fs::path name = WithSuffix(file, base);
  // The stamp stays the same while the counter moves: first the bare name, then the same with -1,
  // -2 and so on.
  for (int n = 1; taken(name); ++n) name = WithSuffix(file, base + "-" + std::to_string(n));
  return name;
}

std::string Head(const fs::path& file, std::string_view what, std::string_view reason) {
  return std::string(what) + " '" + file.string() + "' is damaged (" + std::string(reason) + "); ";
}

}  // namespace

std::string App::DamagedLog(const fs::path& file, std::string_view what, std::string_view reason,
                            const fs::path& aside, Aside how) {
  return Head(file, what, reason) + (how == Aside::Move ? "set aside as '" : "a copy is kept as '") +
         aside.string() + "'";
}

std::optional<fs::path> App::SetAsideDamaged(const fs::path& file, std::string_view what, std::string_view reason,
                                             std::span<const char* const> companions, Aside how) {
  const fs::path aside = FreeName(file, companions);
  std::error_code ec;
  // Both forms report through the shared ec, so the first failure stops the later steps and is the
  // one logged.
  auto carry = [&](const fs::path& from, const fs::path& to) {
    if (how == Aside::Move)
      fs::rename(from, to, ec);
    else
      fs::copy_file(from, to, fs::copy_options::none, ec);
  };
  // The file itself goes first: if that fails, no companion is touched and they all stay together.
  carry(file, aside);
  for (const char* companion : companions) {
    const fs::path from = WithSuffix(file, companion);
    // A companion may be absent, which is no failure; a separate error code keeps this probe from
    // disturbing ec.
    std::error_code probe;
    if (!ec && fs::exists(from, probe)) carry(from, WithSuffix(aside, companion));
  }
  if (ec) {
    Log::Error(Head(file, what, reason) + "it cannot be set aside: " + ec.message());
    return std::nullopt;
  }
  Log::Error(DamagedLog(file, what, reason, aside, how));
  return aside;
}

}  // namespace engine
