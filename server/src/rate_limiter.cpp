/*
 * Limits requests per address with token buckets that are refilled only when their address calls
 * again. Allow tops the bucket up for the time passed, then spends one token or refuses, all under
 * one mutex.
 */
#include "rate_limiter.h"

#include <algorithm>

namespace server {

// With perMinute_ 30, a bucket at 4 tokens gains 3 after six seconds and holds 7, or burst_ if
// lower.
double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
  const double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.updated).count();
  return std::min(burst_, bucket.tokens + minutes * perMinute_);
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMaxAddresses && buckets_.find(address) == buckets_.end()) {
    std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= burst_; });
    // Every one of them busy (a flood from many addresses): all are forgotten, so memory stays bounded.
    if (buckets_.size() >= kMaxAddresses) buckets_.clear();
  }
  auto [found, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& bucket = found->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.updated = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace server
