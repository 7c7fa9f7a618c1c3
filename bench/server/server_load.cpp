// Load on a running game server (or any HTTP server, for comparison), over kept-alive
// connections from one thread each:
//
//   bench_server_load --url http://127.0.0.1:PORT [--clients N] [--seconds S]
//                     [--mix game|get] [--path /probe.png] [--idle N] [--label NAME]
//
// "game" (the default): each client registers as a device does (count, then registration,
// keeping the secret of the answer) and then sends, over and over, a numbered score
// submission, the best-players list, its position and its own row. "get": a GET of --path,
// over and over, for a server that serves nothing else (a static file on a web server, the
// ceiling on this machine). --idle first opens N connections that send one request and then
// stay silent for the whole run, as devices that leave the board open do.
//
// Prints one line per path: requests per second, p50 and p99 latency in milliseconds, and the
// requests that failed (no answer, or a status other than 200). Exits 1 when any failed.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game_server_protocol.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kForm = "application/x-www-form-urlencoded";

struct PathStats {
  std::vector<double> latencies;  // milliseconds
  long failures = 0;
};

struct Client {
  std::map<std::string, PathStats> paths;
};

bool Timed(Client& client, const std::string& path, const std::function<httplib::Result()>& request,
           std::string* body = nullptr) {
  const auto start = Clock::now();
  auto result = request();
  PathStats& stats = client.paths[path];
  stats.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  if (!result || result->status != 200) {
    ++stats.failures;
    return false;
  }
  if (body) *body = result->body;
  return true;
}

httplib::Client Connect(const std::string& host, int port) {
  httplib::Client http(host, port);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  http.set_connection_timeout(10, 0);
  http.set_read_timeout(10, 0);
  return http;
}

void RunGame(const std::string& host, int port, Clock::time_point end, Client& client) {
  auto http = Connect(host, port);
  std::string count;
  if (!Timed(client, protocol::kCountPath, [&] { return http.Post(protocol::kCountPath, "", kForm); }, &count)) return;
  const std::string id = std::to_string(std::stol(count) + 1);
  const std::string name = "Player000" + id;
  std::string added;
  if (!Timed(client, protocol::kNewPlayerPath, [&] {
        return http.Post(protocol::kNewPlayerPath, "ID=" + id + "&KarakterAdi=" + name + "&UygulamaAdi=Load", kForm);
      }, &added)) {
    return;
  }
  // "OK;secret;" from a server that hands out secrets, "OK;" from one that does not.
  std::string secret;
  if (const size_t first = added.find(';'); first != std::string::npos) {
    const size_t second = added.find(';', first + 1);
    if (second != std::string::npos) secret = "&Anahtar=" + added.substr(first + 1, second - first - 1);
  }
  for (long round = 1; Clock::now() < end; ++round) {
    const std::string score = "ArtacakMiktar=" + std::to_string(1 + round % 7) + "&KarakterAdi=" + name +
                              "&Level=" + std::to_string(1 + round / 20) + secret +
                              (secret.empty() ? "" : "&GonderimNo=" + std::to_string(round));
    Timed(client, protocol::kScorePath, [&] { return http.Post(protocol::kScorePath, score, kForm); });
    Timed(client, protocol::kBestPath, [&] { return http.Post(protocol::kBestPath, "", kForm); });
    Timed(client, protocol::kPositionPath, [&] { return http.Post(protocol::kPositionPath, "KarakterAdi=" + name + "%3B", kForm); });
    Timed(client, protocol::kRowPath, [&] { return http.Post(protocol::kRowPath, "ID=" + id, kForm); });
  }
}

void RunGet(const std::string& host, int port, const std::string& path, Clock::time_point end, Client& client) {
  auto http = Connect(host, port);
  while (Clock::now() < end) Timed(client, path, [&] { return http.Get(path); });
}

// Connected, one request sent and its answer read, then nothing more.
std::vector<int> OpenIdle(const std::string& host, int port, int count) {
  std::vector<int> sockets;
  const std::string request = std::string("GET ") + protocol::kProbePath + " HTTP/1.1\r\nHost: bench\r\n\r\n";
  for (int i = 0; i < count; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) break;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host.c_str(), &target.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      ::close(fd);
      break;
    }
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    sockets.push_back(fd);
  }
  return sockets;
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
  std::string url;
  std::string mix = "game";
  std::string path = protocol::kProbePath;
  std::string label = "server";
  int clients = 64;
  int idle = 0;
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--url") url = value;
    else if (option == "--clients") clients = std::max(1, std::stoi(value));
    else if (option == "--seconds") seconds = std::max(1.0, std::stod(value));
    else if (option == "--mix") mix = value;
    else if (option == "--path") path = value;
    else if (option == "--idle") idle = std::max(0, std::stoi(value));
    else if (option == "--label") label = value;
  }
  const std::string prefix = "http://";
  const size_t colon = url.rfind(':');
  if (!url.starts_with(prefix) || colon == std::string::npos || colon < prefix.size()) {
    std::fprintf(stderr, "usage: bench_server_load --url http://HOST:PORT [--clients N] [--seconds S] "
                         "[--mix game|get] [--path P] [--idle N] [--label NAME]\n");
    return 2;
  }
  const std::string host = url.substr(prefix.size(), colon - prefix.size());
  const int port = std::stoi(url.substr(colon + 1));

  // Ten thousand idle connections need ten thousand descriptors.
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  const std::vector<int> held = OpenIdle(host, port, idle);

  std::vector<Client> results(static_cast<size_t>(clients));
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (auto& client : results) {
    threads.emplace_back([&, &client = client] {
      if (mix == "get") {
        RunGet(host, port, path, end, client);
      } else {
        RunGame(host, port, end, client);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  for (const int fd : held) ::close(fd);

  std::map<std::string, PathStats> merged;
  PathStats all;
  for (auto& client : results) {
    for (auto& [name, stats] : client.paths) {
      auto& into = merged[name];
      into.latencies.insert(into.latencies.end(), stats.latencies.begin(), stats.latencies.end());
      into.failures += stats.failures;
      all.latencies.insert(all.latencies.end(), stats.latencies.begin(), stats.latencies.end());
      all.failures += stats.failures;
    }
  }
  merged["all"] = all;
  for (auto& [name, stats] : merged) {
    const double count = static_cast<double>(stats.latencies.size());
    const double p50 = Percentile(stats.latencies, 0.50);
    const double p99 = Percentile(stats.latencies, 0.99);
    std::printf("%-22s clients %4d idle %5zu  %-32s %9.0f req/s  p50 %7.2f ms  p99 %8.2f ms  failed %ld\n",
                label.c_str(), clients, held.size(), name.c_str(), count / elapsed, p50, p99, stats.failures);
  }
  return all.failures == 0 ? 0 : 1;
}
