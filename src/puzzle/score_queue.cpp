// The queue as one text value: "number:points:level" entries joined by ",".
#include "puzzle/score_queue.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/settings_store.h"
#include "puzzle/scoreboard_names.h"

namespace scoreboard {
namespace {

// Accepts only a whole, non-negative number: from_chars stops at the first character it can't use,
// so "12x" is caught by the end check. A refused text may still have changed `value`, here to 12.
bool ReadNumber(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() && value >= 0;
}

void WriteQueue(const std::vector<QueuedScore>& queue) {
  std::string text;
  for (const QueuedScore& entry : queue) {
    if (!text.empty()) text += ",";
    text += std::to_string(entry.number) + ":" + std::to_string(entry.points) + ":" + std::to_string(entry.level);
  }
  engine::Settings::SetString(kBekleyenSkorlarKey, text);
}

}  // namespace

// Unreadable entries are skipped one by one, so a damaged one doesn't cost its neighbours.
std::vector<QueuedScore> ReadQueue() {
  const std::string text = engine::Settings::GetString(kBekleyenSkorlarKey);
  std::vector<QueuedScore> queue;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t comma = std::min(rest.find(','), rest.size());
    const std::string_view entry = rest.substr(0, comma);
    // Past the last entry there is no comma, and the limit keeps the cut inside the text:
    // "1:50:2,2:30:3" loses 7 characters, then the remaining 6.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    const size_t first = entry.find(':');
    const size_t second = first == std::string_view::npos ? first : entry.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    QueuedScore score;
    std::int64_t level = 0;
    // Zero points pass, but a zero number or level doesn't. The upper limit on the level makes the
    // cast to int below lossless.
    if (!ReadNumber(entry.substr(0, first), score.number) ||
        !ReadNumber(entry.substr(first + 1, second - first - 1), score.points) ||
        !ReadNumber(entry.substr(second + 1), level) || score.number == 0 || level == 0 || level > 1'000'000) {
      continue;
    }
    score.level = static_cast<int>(level);
    queue.push_back(score);
  }
  return queue;
}

// The last number has its own key, so counting goes on upwards even after the queue has emptied.
QueuedScore QueueScore(std::int64_t points, int level) {
  const std::string last = engine::Settings::GetString(kSkorGonderimNoKey);
  std::int64_t number = 0;
  // Needed because a failed read can leave a partial or negative number behind.
  if (!ReadNumber(last, number)) number = 0;
  QueuedScore score{number + 1, points, level};
  engine::Settings::SetString(kSkorGonderimNoKey, std::to_string(score.number));
  auto queue = ReadQueue();
  queue.push_back(score);
  // With 501 entries the erased range is just the first, the oldest.
  if (queue.size() > kMaxQueued) queue.erase(queue.begin(), queue.end() - static_cast<std::ptrdiff_t>(kMaxQueued));
  WriteQueue(queue);
  return score;
}

// Works on the queue as stored now, so entries added since the submission was sent stay. An
// unknown number removes nothing.
void DropQueued(std::int64_t number) {
  auto queue = ReadQueue();
  std::erase_if(queue, [number](const QueuedScore& entry) { return entry.number == number; });
  WriteQueue(queue);
}

}  // namespace scoreboard
