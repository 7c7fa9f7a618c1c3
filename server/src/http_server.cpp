// Each connection lives on its own strand and holds itself alive through the handler of its
// one pending operation: when a socket is closed, its pending read or write ends with an error,
// nothing new is started, and the connection goes away with its last handler. A route runs on
// the loop thread that read its request: handing it to another pool and back cost a third of
// the throughput on small answers, and with several loop threads one waiting on the database
// leaves the others serving.
#include "http_server.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server_log.h"

namespace server {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The target's path and query, decoded; false for a target that is not a plain path.
bool SplitTarget(std::string_view target, Request& request) {
  if (target.empty() || target.front() != '/') return false;
  const size_t mark = target.find('?');
  // The target is split before it is decoded, so an escaped "?" (%3F) stays part of the path. A
  // plus sign is left alone here and becomes a space in the query alone.
  if (!PercentDecode(target.substr(0, mark), false, request.path)) return false;
  if (mark == std::string_view::npos) return true;
  std::string_view query = target.substr(mark + 1);
  while (!query.empty()) {
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    // The cap keeps the last pair from running past the end: "a=1&b" drops 4 characters, then
    // min(2, 1) = 1, which leaves it empty and ends the loop.
    query.remove_prefix(std::min(end + 1, query.size()));
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    std::string key;
    std::string value;
    if (!PercentDecode(pair.substr(0, equals), true, key)) return false;
    if (equals != std::string_view::npos && !PercentDecode(pair.substr(equals + 1), true, value)) return false;
    // A key without "=" gets an empty value. For a repeated key the first value stays, as emplace
    // does not overwrite: "a=1&a=2" gives "1".
    request.query.emplace(std::move(key), std::move(value));
  }
  return true;
}

}  // namespace

// Owns the loop, the listening socket and the table of open connections. Accepting runs on the
// acceptor's strand and the grace timer on its own, while connections come and go on any loop
// thread, so `live_` and `perAddress_` are touched under `mutex_` alone.
class HttpServer::Impl {
 public:
  class Connection;

  // `retry_` shares the acceptor's strand, so the close and cancel posted by Stop never run at the
  // same time as an accept handler.
  Impl(const Router& router, const HttpLimits& limits, Metrics& metrics, RequestLogger logger)
      : router_(router),
        limits_(limits),
        metrics_(metrics),
        logger_(std::move(logger)),
        io_(limits.workers),
        acceptor_(net::make_strand(io_)),
        retry_(acceptor_.get_executor()),
        grace_(net::make_strand(io_)) {}

  // Destroying the loop drops its queued handlers and with them the last hold on some connections.
  // By then the timers are already gone, and this flag keeps Forget from posting to them.
  ~Impl() { closing_ = true; }

  // Returns the port really bound, which for port 0 is the one the system picked. Every failure is
  // thrown as std::system_error.
  int Listen(const std::string& host, int port) {
    beast::error_code error;
    const auto address = net::ip::make_address(host, error);
    if (error) throw std::system_error(std::make_error_code(std::errc::invalid_argument), "not an IP address");
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    // A restarted server may bind while old connections linger in TIME_WAIT; without
    // SO_REUSEPORT a second server on a taken port still fails to bind.
    acceptor_.open(endpoint.protocol(), error);
    // Each step runs only if the ones before it succeeded, so `error` keeps the first failure.
    if (!error) acceptor_.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(net::socket_base::max_listen_connections, error);
    if (error) throw std::system_error(std::error_code(error.value(), std::generic_category()));
    return acceptor_.local_endpoint().port();
  }

  // The calling thread is one of the workers: with 4 workers, 3 threads are started. Accept is
  // posted before any loop runs, because a loop without work returns at once. The result is true
  // when Stop was called.
  bool Run() {
    net::post(acceptor_.get_executor(), [this] { Accept(); });
    std::vector<std::thread> extra;
    for (int i = 1; i < limits_.workers; ++i) extra.emplace_back([this] { RunLoop(); });
    RunLoop();
    for (auto& thread : extra) thread.join();
    return stopping_;
  }

  void Stop() {
    // A second call finds the flag already set and does nothing.
    if (stopping_.exchange(true)) return;
    net::post(acceptor_.get_executor(), [this] {
      beast::error_code ignored;
      acceptor_.close(ignored);
      retry_.cancel();
    });
    // Connections in the middle of an answer are left to finish it; Reply then sees the flag and
    // closes them.
    for (const auto& connection : Live()) CloseIfWaiting(connection);
    net::post(grace_.get_executor(), [this] {
      // With nothing open no timer is started, as a pending one would hold the loop for the whole
      // grace time.
      if (LiveCount() == 0) return;
      grace_.expires_after(limits_.shutdownGrace);
      graceArmed_ = true;
      grace_.async_wait([this](beast::error_code error) {
        // Cancelled by Forget: the last connection left in time.
        if (error) return;
        // Past the grace time: whatever is still open is cut, and the loop ends.
        for (const auto& connection : Live()) CloseNow(connection);
        // Makes run() return on every thread even though work is still pending, so that Run can
        // join them.
        io_.stop();
      });
    });
  }

  bool stopping() const { return stopping_; }
  const HttpLimits& limits() const { return limits_; }
  const Router& router() const { return router_; }
  Metrics& metrics() { return metrics_; }
  void Log(const std::string& peer, const std::string& method, const std::string& target, int status, size_t bytes) {
    if (logger_) logger_(peer, method, target, status, bytes);
  }

  // Called from the connection's destructor, on whichever thread drops the last reference. The raw
  // pointer serves as the key because the weak pointer has already expired by then.
  void Forget(Connection* connection, const std::string& address) {
    size_t left = 0;
    {
      std::lock_guard lock(mutex_);
      live_.erase(connection);
      // An address is removed with its last connection, so the map does not grow with every client
      // ever seen.
      if (const auto found = perAddress_.find(address); found != perAddress_.end() && --found->second == 0) {
        perAddress_.erase(found);
      }
      left = live_.size();
    }
    metrics_.ConnectionClosed();
    if (left == 0 && stopping_ && !closing_) {
      net::post(grace_.get_executor(), [this] {
        // Either order on this strand works. If Stop's step has run, the timer is armed and is
        // cancelled here, which lets the loop run out of work. If it has not, it will count no
        // connections and never arm the timer.
        if (graceArmed_) grace_.cancel();
      });
    }
  }

 private:
  void RunLoop() {
    // An exception from a handler leaves run(), which may be entered again without a restart. The
    // thread goes on serving after logging it; a normal return means there is no work left.
    for (;;) {
      try {
        io_.run();
        return;
      } catch (const std::exception& error) {
        LogError(std::string("pictureplay-server: ") + error.what());
      }
    }
  }

  void Accept() {
    // Each accepted socket gets a strand of its own, so different connections can run in parallel
    // on the loop threads.
    acceptor_.async_accept(net::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
      // Closing the acceptor ends the pending accept with an error. Not accepting again is what
      // lets the loop run dry.
      if (stopping_ || !acceptor_.is_open()) return;
      if (error) {
        // Out of descriptors, most likely: wait a moment instead of spinning on the error.
        retry_.expires_after(std::chrono::milliseconds(100));
        retry_.async_wait([this](beast::error_code waited) {
          if (!waited) Accept();
        });
        return;
      }
      Admit(std::move(socket));
      Accept();
    });
  }

  void Admit(tcp::socket socket);
  std::vector<std::shared_ptr<Connection>> Live();
  size_t LiveCount() {
    std::lock_guard lock(mutex_);
    return live_.size();
  }
  static void CloseIfWaiting(const std::shared_ptr<Connection>& connection);
  static void CloseNow(const std::shared_ptr<Connection>& connection);

  // The router and the metrics are held by reference and must outlive the server; the limits are
  // copied.
  const Router& router_;
  const HttpLimits limits_;
  Metrics& metrics_;
  RequestLogger logger_;
  // Declared before the loop: connections destroyed with the loop's queued handlers still
  // find them.
  std::mutex mutex_;
  // Weak, so that the table never keeps a connection alive; Live turns the entries into strong
  // references when needed.
  std::unordered_map<Connection*, std::weak_ptr<Connection>> live_;
  // Open connections by peer address, counted up in Admit and down in Forget.
  std::unordered_map<std::string, size_t> perAddress_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> closing_{false};
  bool graceArmed_ = false;  // on the grace timer's strand

  // Declared before the acceptor and the timers, which are built on it and must be destroyed
  // first.
  net::io_context io_;
  tcp::acceptor acceptor_;
  net::steady_timer retry_;
  net::steady_timer grace_;
};

// One client's cycle: ReadHeader, OnHeader, OnBody if there is a body, Handle, Reply, and back to
// ReadHeader while the connection is kept. These steps all run on the stream's strand, so the
// fields need no lock.
class HttpServer::Impl::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Impl& server, std::string address)
      : stream_(std::move(socket)), server_(server), address_(std::move(address)) {}
  ~Connection() { server_.Forget(this, address_); }

  // Separate from the constructor because shared_from_this works only once a shared pointer owns
  // the object. Admit calls it on the acceptor's strand, hence the move to this connection's own.
  void Start() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
  }
  void CloseIfWaiting() {
    net::post(stream_.get_executor(), [self = shared_from_this()] {
      // `busy_` is set once a request is fully read or has failed, so a request still arriving is
      // cut here, while an answer under way is not.
      if (!self->busy_) self->Close();
    });
  }
  void CloseNow() {
    net::post(stream_.get_executor(), [self = shared_from_this()] { self->Close(); });
  }

 private:
  const HttpLimits& limits() const { return server_.limits(); }

  void ReadHeader() {
    if (server_.stopping()) return Close();
    // Otherwise a request that fails before Handle would be logged under the previous request's
    // client.
    peer_.clear();
    // A parser reads one message, so each request gets a new one. `buffer_` is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits().headerLimit));
    parser_->body_limit(limits().bodyLimit);
    // The first header has its own limit. Later ones get the idle limit, which covers both the
    // wait for a next request and the reading of its header.
    stream_.expires_after(served_ == 0 ? limits().headerTimeout : limits().idleTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&Connection::OnHeader, shared_from_this()));
  }

  void OnHeader(beast::error_code error, size_t) {
    if (error) return Failed(error);
    // Timed from the end of the header, so that the idle wait before it does not count as time
    // spent on the request.
    started_ = Clock::now();
    if (parser_->is_done()) return Handle();
    stream_.expires_after(limits().transferTimeout);
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Connection::OnBody, shared_from_this()));
  }

  void OnBody(beast::error_code error, size_t) {
    if (error) return Failed(error);
    Handle();
  }

  // A request that cannot be read is answered once and the connection closed; a peer that
  // left or ran out of time is simply closed.
  void Failed(beast::error_code error) {
    // Zero stands for closing without an answer. It remains for timeouts and socket errors, which
    // belong to other categories than the parser's, and for the two parser errors excluded below,
    // which mean that the peer ended the stream.
    int status = 0;
    if (error == http::error::body_limit) {
      status = 413;
    } else if (error == http::error::header_limit) {
      status = 431;
    } else if (error.category() == beast::error_code(http::error::bad_target).category() &&
               error != http::error::end_of_stream &&
               error != http::error::partial_message) {
      status = 400;
    }
    if (status == 0) return Close();
    // The failure may have come before OnHeader set the time for this request.
    started_ = Clock::now();
    busy_ = true;
    Response response;
    response.Set(status, status == 413 ? "too large" : status == 431 ? "header too large" : "bad request");
    // Closed afterwards, because where the next request would begin in the stream is no longer
    // known.
    Reply(std::move(response), "other", true);
  }

  void Handle() {
    busy_ = true;
    auto message = parser_->release();
    keepAlive_ = message.keep_alive();
    method_ = std::string(message.method_string());
    target_ = std::string(message.target());
    Request request;
    request.method = method_;
    if (!SplitTarget(target_, request)) {
      Response response;
      response.Set(400, "bad request");
      return Reply(std::move(response), "other", true);
    }
    request.contentType = std::string(message[http::field::content_type]);
    request.body = std::move(message.body());
    request.remoteAddress = ClientAddress(message);
    peer_ = request.remoteAddress;
    Response response;
    std::string route = "other";
    try {
      route = server_.router().Dispatch(request, response);
    } catch (const std::exception& error) {
      LogError(std::string("pictureplay-server: ") + error.what());
      // Drops whatever headers or body the route had filled in before it threw. The route's name
      // stays "other", as Dispatch never returned one, and the connection may be kept.
      response = Response();
      response.Set(500, "server error");
    }
    Reply(std::move(response), route, false);
  }

  // Only the entry the trusted proxy wrote itself: earlier ones come from the client.
  std::string ClientAddress(const http::request<http::string_body>& message) const {
    // The header counts only when the connection itself comes from the proxy's address; from
    // anyone else it is ignored.
    if (limits().trustedProxy.empty() || address_ != limits().trustedProxy) return address_;
    const auto forwarded = message.find("X-Forwarded-For");
    if (forwarded == message.end()) return address_;
    std::string_view value = forwarded->value();
    if (const size_t comma = value.rfind(','); comma != std::string_view::npos) value.remove_prefix(comma + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    beast::error_code error;
    // Text that is no IP address falls back to the proxy's own address. Parsing also brings
    // different spellings of one address to a single form.
    const auto parsed = net::ip::make_address(std::string(value), error);
    return error ? address_ : parsed.to_string();
  }

  void Reply(Response response, const std::string& route, bool close) {
    // `served_` does not yet count this answer: with a limit of 100, the hundredth finds 99 + 1 <
    // 100 false and is the last.
    const bool keep = keepAlive_ && !close && !server_.stopping() && served_ + 1 < limits().requestsPerConnection;
    response_ = {};
    response_.version(11);
    response_.result(static_cast<unsigned>(response.status));
    response_.set(http::field::content_type, response.contentType);
    for (const auto& [name, value] : response.headers) response_.set(name, value);
    response_.body() = std::move(response.body);
    response_.keep_alive(keep);
    // Sets Content-Length from the body, so it has to come after the body is in place.
    response_.prepare_payload();
    const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    // Recorded before the write starts, so the time leaves out sending the answer to a slow
    // client.
    server_.metrics().Record(route, response.status, seconds);
    server_.Log(peer_.empty() ? address_ : peer_, method_, target_, response.status, response_.body().size());
    stream_.expires_after(limits().transferTimeout);
    // `response_` is a member because the write refers to it until the handler runs. `keep` is
    // captured since the client has already been told that decision in the header.
    http::async_write(stream_, response_, [self = shared_from_this(), keep](beast::error_code error, size_t) {
      self->busy_ = false;
      ++self->served_;
      if (error || !keep) return self->Close();
      self->ReadHeader();
    });
  }

  // May run twice: closing ends a pending operation with an error, whose handler calls this again.
  // The second shutdown merely fails, and that error is ignored.
  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  Impl& server_;
  std::string address_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  Clock::time_point started_;
  std::string method_;
  std::string target_;
  std::string peer_;  // the client, as far as this request tells
  bool keepAlive_ = false;
  bool busy_ = false;
  int served_ = 0;
};

void HttpServer::Impl::Admit(tcp::socket socket) {
  beast::error_code error;
  const auto peer = socket.remote_endpoint(error);
  if (error) return;
  const std::string address = peer.address().to_string();
  bool admitted = false;
  {
    std::lock_guard lock(mutex_);
    // Looking the address up creates a zero entry if there was none. When the server is full, the
    // branch below takes it out again.
    size_t& fromHere = perAddress_[address];
    if (fromHere < limits_.connectionsPerAddress && live_.size() < limits_.maxConnections) {
      ++fromHere;
      admitted = true;
    } else if (fromHere == 0) {
      perAddress_.erase(address);
    }
  }
  if (!admitted) {
    // Said once, without waiting on the peer, then closed.
    metrics_.ConnectionRefused();
    static constexpr std::string_view kBusy =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\nRetry-After: 5\r\n\r\n";
    // Accepting waits while this runs, so the write must not block; whatever the socket cannot
    // take at once is dropped.
    socket.non_blocking(true, error);
    socket.write_some(net::buffer(kBusy.data(), kBusy.size()), error);
    socket.close(error);
    return;
  }
  // Sends small answers right away instead of holding them back to join with later data.
  socket.set_option(tcp::no_delay(true), error);
  auto connection = std::make_shared<Connection>(std::move(socket), *this, address);
  {
    std::lock_guard lock(mutex_);
    live_.emplace(connection.get(), connection);
  }
  metrics_.ConnectionOpened();
  // A stop that began while this one was being admitted has not seen it: it closes itself.
  connection->Start();
}

std::vector<std::shared_ptr<HttpServer::Impl::Connection>> HttpServer::Impl::Live() {
  std::vector<std::shared_ptr<Connection>> connections;
  std::lock_guard lock(mutex_);
  for (const auto& [pointer, weak] : live_) {
    // A connection whose destructor is already waiting for the lock in Forget is still listed but
    // cannot be locked, and is skipped. Callers work on the returned copies without the lock,
    // since dropping a last reference calls Forget, which takes it.
    if (auto connection = weak.lock()) connections.push_back(std::move(connection));
  }
  return connections;
}

// Defined down here because Connection is still incomplete inside the body of Impl.
void HttpServer::Impl::CloseIfWaiting(const std::shared_ptr<Connection>& connection) { connection->CloseIfWaiting(); }
void HttpServer::Impl::CloseNow(const std::shared_ptr<Connection>& connection) { connection->CloseNow(); }

HttpServer::HttpServer(const Router& router, const HttpLimits& limits, Metrics& metrics, RequestLogger logger)
    : impl_(std::make_unique<Impl>(router, limits, metrics, std::move(logger))) {}
HttpServer::~HttpServer() = default;

int HttpServer::Listen(const std::string& host, int port) { return impl_->Listen(host, port); }
bool HttpServer::Run() { return impl_->Run(); }
void HttpServer::Stop() { impl_->Stop(); }

}  // namespace server
