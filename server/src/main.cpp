// pictureplay-server: the game's scoreboard and other-apps list over plain HTTP.
// SIGTERM or SIGINT stop it cleanly: no new connections, idle ones closed, requests under way
// finished within a few seconds, the database closed.
#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "server_app.h"
#include "server_log.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = server::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << error << "\n";
    return 2;
  }

  // Each waiting client holds a descriptor: the soft limit (often 1024) goes up to the hard one.
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }

  // The signals are taken by one waiting thread, not by whichever thread they land on.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    server::ServerApp app(*options);
    server::LogLine("pictureplay-server: listening on " + app.publicBase());
    std::thread waiter([&app, &stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server::LogLine("pictureplay-server: stopping");
      app.Stop();
    });
    const bool served = app.Run();
    if (!served) {
      // The waiter must not outlive the app it stops.
      pthread_kill(waiter.native_handle(), SIGTERM);
    }
    waiter.join();
    if (!served) {
      std::cerr << "pictureplay-server: stopped listening unexpectedly\n";
      return 1;
    }
    server::LogLine("pictureplay-server: stopped");
    return 0;
  } catch (const server::StartError& failure) {
    std::cerr << "pictureplay-server: " << failure.what() << "\n";
    return 1;
  }
}
