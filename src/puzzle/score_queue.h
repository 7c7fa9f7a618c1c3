// Score submissions the game server has not taken yet, kept in the settings store so that
// points earned offline or lost on the way survive a restart. Each is numbered when queued,
// counting up per installation; the server counts a number once, so one sent again after a
// lost answer adds nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace scoreboard {

struct QueuedScore {
  std::int64_t number = 0;
  std::int64_t points = 0;
  int level = 0;
};

// Oldest first. Entries that cannot be read are left out.
std::vector<QueuedScore> ReadQueue();
// Numbers the submission, appends it and stores the queue.
QueuedScore QueueScore(std::int64_t points, int level);
// Removes the submission of this number, once the server has answered it for good.
void DropQueued(std::int64_t number);

// Submissions kept at most; past it the oldest go (a week offline is far below it).
inline constexpr std::size_t kMaxQueued = 500;

}  // namespace scoreboard
