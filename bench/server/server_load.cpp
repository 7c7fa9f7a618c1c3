// Load on the game server: 64 devices on loopback, each registering and then sending 200 score
// submissions and 200 best-player list requests, interleaved, over kept-alive connections.
// Reports requests per second and latency percentiles, then checks that no submission was
// lost and no player number was handed out twice.
//
//   bench_server_load [--database FILE|postgresql://...] [--clients N] [--rounds N]
//
// Without --database it uses a fresh SQLite file in a temporary folder.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game_server_protocol.h"
#include "server_app.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each record is written by one client thread alone and read by main only after the joins, so it
// needs no lock.
struct Device {
  long number = 0;
  long sentPoints = 0;
  int failures = 0;
  std::vector<double> latencies;  // milliseconds
};

constexpr const char* kForm = "application/x-www-form-urlencoded";
// The whole run gives up after this, so a stuck server cannot hold the machine.
constexpr auto kDeadline = std::chrono::minutes(5);

// The latency is stored before the outcome is checked, so failed requests count in the percentiles
// too. No answer and any status but 200 are both failures, and body is then left as it was.
bool Timed(Device& device, const std::function<httplib::Result()>& request, std::string* body = nullptr) {
  const auto start = Clock::now();
  auto result = request();
  device.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  if (!result || result->status != 200) {
    ++device.failures;
    return false;
  }
  if (body) *body = result->body;
  return true;
}

void RunDevice(int port, int rounds, Device& device, Clock::time_point deadline) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  // Without this, small requests could be held back to be merged, and that wait would show up as
  // latency.
  client.set_tcp_nodelay(true);
  client.set_read_timeout(30, 0);
  std::string count;
  if (!Timed(device, [&] { return client.Post(protocol::kCountPath, "", kForm); }, &count)) return;
  // The device takes the reply plus one as its number: a reply of 41 makes it 42. Devices don't
  // coordinate, so distinct numbers rest on how the server answers simultaneous requests.
  device.number = std::stol(count) + 1;
  const std::string id = std::to_string(device.number);
  const std::string name = "Player000" + id;
  if (!Timed(device, [&] { return client.Post(protocol::kNewPlayerPath, "ID=" + id + "&KarakterAdi=" + name + "&UygulamaAdi=Load", kForm); })) return;
  // The deadline is looked at between rounds only; a request under way still runs to its answer or
  // its timeout.
  for (int round = 0; round < rounds && Clock::now() < deadline; ++round) {
    // Points cycle through 1 to 7 and the level rises every 20 rounds: round 20 sends 7 points at
    // level 2.
    const int points = 1 + round % 7;
    const int level = 1 + round / 20;
    if (Timed(device, [&] {
          return client.Post(protocol::kScorePath,
                             "ArtacakMiktar=" + std::to_string(points) + "&KarakterAdi=" + name + "&Level=" + std::to_string(level), kForm);
        })) {
      // Only acknowledged points are added, since the final check compares this sum with the
      // server's total.
      device.sentPoints += points;
    }
    Timed(device, [&] { return client.Post(protocol::kBestPath, "", kForm); });
  }
}

// Partly reorders values in place and returns an actual sample, rounding the rank down: for 100
// values and a share of 0.99, 98.01 becomes index 98. The share must lie between 0 and 1.
double Percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0.0;
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  std::string database;
  int clients = 64;
  int rounds = 200;
  // Options are read in pairs, so a last option without a value is ignored, as is an unknown name.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--database") database = argv[i + 1];
    else if (option == "--clients") clients = std::max(1, std::stoi(argv[i + 1]));
    else if (option == "--rounds") rounds = std::max(1, std::stoi(argv[i + 1]));
  }
  std::filesystem::path folder;
  if (database.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pp_server_load_XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    folder = pattern;
    database = (folder / "scores.sqlite").string();
  }
  const std::string store = database.starts_with("postgres") ? "postgresql" : "sqlite";

  // Declared outside the block so that it outlives the server, which is destroyed before the
  // folder is removed.
  int status = 0;
  {
    server::Options options;
    options.port = 0;
    options.database = database;
    options.content = PICTUREPLAY_SERVER_CONTENT;
    options.threads = clients + 8;
    options.logRequests = false;
    server::ServerApp app(options);
    std::thread serving([&app] { app.Run(); });

    // Sized once and never grown, because the threads keep references to its elements.
    std::vector<Device> devices(static_cast<size_t>(clients));
    const auto start = Clock::now();
    const auto deadline = start + kDeadline;
    std::vector<std::thread> threads;
    for (auto& device : devices) threads.emplace_back([&, port = app.port()] { RunDevice(port, rounds, device, deadline); });
    for (auto& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> all;
    int failures = 0;
    std::set<long> numbers;
    for (const auto& device : devices) {
      all.insert(all.end(), device.latencies.begin(), device.latencies.end());
      failures += device.failures;
      // Repeated numbers collapse in the set: 64 clients with 63 distinct numbers give one
      // duplicate. Devices that never got a number share 0 and count as well.
      numbers.insert(device.number);
    }
    const auto requests = all.size();

    // Afterwards: every device's player is there, with exactly the points it had acknowledged.
    httplib::Client check("127.0.0.1", app.port());
    int lost = 0;
    for (const auto& device : devices) {
      const auto answer = check.Post(protocol::kRowPath, "ID=" + std::to_string(device.number), kForm);
      if (!answer || answer->status != 200) ++lost;
    }
    // Points are read from the list (it holds everyone here: fewer than 100 devices).
    std::map<std::string, long> listed;
    if (const auto list = check.Post(protocol::kBestPath, "", kForm)) {
      std::vector<std::string> fields;
      size_t from = 0;
      for (size_t at; (at = list->body.find(';', from)) != std::string::npos; from = at + 1)
        fields.push_back(list->body.substr(from, at - from));
      // Each player takes four fields, the third the name and the fourth the points; an incomplete
      // last group is skipped.
      for (size_t i = 0; i + 3 < fields.size(); i += 4) listed[fields[i + 2]] = std::stol(fields[i + 3]);
    }
    for (const auto& device : devices) {
      const auto found = listed.find("Player000" + std::to_string(device.number));
      // Totals must match exactly, so surplus points count as lost too.
      if (clients <= 100 && (found == listed.end() || found->second != device.sentPoints)) ++lost;
    }
    const int duplicates = clients - static_cast<int>(numbers.size());

    std::printf("%s: %d clients x (2 + %d x 2) requests: %zu requests in %.2f s = %.0f requests/s; "
                "latency p50 %.2f ms, p99 %.2f ms, max %.2f ms; failed %d, lost %d, numbers given twice %d\n",
                store.c_str(), clients, rounds, requests, seconds, static_cast<double>(requests) / seconds,
                Percentile(all, 0.50), Percentile(all, 0.99), Percentile(all, 1.0), failures, lost, duplicates);
    if (failures != 0 || lost != 0 || duplicates != 0) status = 1;
    // Stop comes before the join, which waits for Run to return.
    app.Stop();
    serving.join();
  }
  if (!folder.empty()) std::filesystem::remove_all(folder);
  return status;
}
