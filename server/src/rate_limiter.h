// Requests per address over time, as a bucket of tokens per address that refills steadily: a
// burst of `burst` requests, then `perMinute` a minute. Safe to call from many threads.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // perMinute 0: no limit.
  RateLimiter(double perMinute, double burst) : perMinute_(perMinute), burst_(burst) {}

  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

  // Addresses remembered at most; past it, those whose buckets have refilled are forgotten.
  static constexpr size_t kMaxAddresses = 100'000;

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  double Refilled(const Bucket& bucket, Clock::time_point now) const;

  double perMinute_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
