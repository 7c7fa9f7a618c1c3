// The Prometheus text format: "# TYPE" lines, then one sample per line, labels quoted.
#include "metrics.h"

#include <sstream>

namespace server {
namespace {

// Counts answered requests and renders the counts as text. Record adds a request to a counter per
// route and status and to its route's latency histogram; Render walks both maps and passes route
// names through Label, which escapes what would end or break a quoted label value. One mutex
// guards the maps in both methods, while the connection counters are atomics that can change
// during a render.
std::string Label(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    // A raw line break would split the sample in two, so it becomes a backslash and an n.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

void Metrics::Record(const std::string& route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{route, status}];
  Latency& latency = latency_[route];
  // Buckets are cumulative, as the format wants: 0.003 s raises the 0.005 bucket and each larger
  // one. Above 5 s no bucket rises, and the request shows only in the sum, the count and the +Inf
  // line.
  for (size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++latency.buckets[i];
  }
  ++latency.count;
  latency.sum += seconds;
}

std::string Metrics::Render() const {
  std::ostringstream out;
  std::lock_guard lock(mutex_);
  out << "# HELP pictureplay_requests_total Requests answered, by route and status.\n"
         "# TYPE pictureplay_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "pictureplay_requests_total{route=\"" << Label(key.first) << "\",status=\"" << key.second << "\"} " << count
        << "\n";
  }
  out << "# HELP pictureplay_request_errors_total Requests answered with a server error (5xx), by route.\n"
         "# TYPE pictureplay_request_errors_total counter\n";
  std::map<std::string, std::uint64_t> errors;
  // Statuses of one route are summed: two 500s and one 503 give 3. Adding 0 still creates the
  // entry, so a route without errors shows 0 instead of having no line.
  for (const auto& [key, count] : requests_) {
    errors[key.first] += key.second >= 500 ? count : 0;
  }
  for (const auto& [route, count] : errors) {
    out << "pictureplay_request_errors_total{route=\"" << Label(route) << "\"} " << count << "\n";
  }
  out << "# HELP pictureplay_request_duration_seconds Time from a request's header to its answer.\n"
         "# TYPE pictureplay_request_duration_seconds histogram\n";
  for (const auto& [route, latency] : latency_) {
    const std::string name = Label(route);
    for (size_t i = 0; i < kBuckets.size(); ++i) {
      out << "pictureplay_request_duration_seconds_bucket{route=\"" << name << "\",le=\"" << kBuckets[i] << "\"} "
          << latency.buckets[i] << "\n";
    }
    out << "pictureplay_request_duration_seconds_bucket{route=\"" << name << "\",le=\"+Inf\"} " << latency.count << "\n";
    out << "pictureplay_request_duration_seconds_sum{route=\"" << name << "\"} " << latency.sum << "\n";
    out << "pictureplay_request_duration_seconds_count{route=\"" << name << "\"} " << latency.count << "\n";
  }
  out << "# HELP pictureplay_connections_open Client connections open now.\n"
         "# TYPE pictureplay_connections_open gauge\n"
      << "pictureplay_connections_open " << connections_.load() << "\n";
  out << "# HELP pictureplay_connections_refused_total Connections closed at once for the per-address or total cap.\n"
         "# TYPE pictureplay_connections_refused_total counter\n"
      << "pictureplay_connections_refused_total " << refused_.load() << "\n";
  return out.str();
}

}  // namespace server
