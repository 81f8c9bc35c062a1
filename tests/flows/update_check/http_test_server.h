#ifndef TREVANTO_TESTS_FLOWS_UPDATE_CHECK_HTTP_TEST_SERVER_H_
#define TREVANTO_TESTS_FLOWS_UPDATE_CHECK_HTTP_TEST_SERVER_H_

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The test's thread and the server's own thread share behaviour_, answer_,
// on_request_ and requests_, guarded by mutex_.
//
// A small HTTP server on 127.0.0.1 (a port of the system's choice) on a
// thread of its own, one connection at a time, so the update check is tested
// without any outside network. Each connection's request head is recorded;
// what follows depends on the behaviour set last.
class HttpTestServer {
 public:
  enum Behaviour {
    ANSWER,           // sends the answer and closes
    ANSWER_AND_HOLD,  // sends the answer and keeps the connection open
    NEVER_ANSWER,     // reads the request and says nothing
    TRICKLE,          // sends the answer, then a space every 50 ms, endlessly
  };

  HttpTestServer();
  ~HttpTestServer();

  int port() const { return port_; }
  // `answer` is sent byte for byte: status line, headers and body.
  void Serve(Behaviour behaviour, const std::string& answer);
  // The request heads seen so far; cleared by Serve.
  std::vector<std::string> requests();
  // Runs `hook` on the server's thread once a request has come and before
  // the behaviour goes on: the client waits for the answer meanwhile. An
  // empty hook, the default, runs nothing.
  void OnRequest(std::function<void()> hook);

  // "HTTP/1.0 200 OK" with `body` and no length: the close ends the body.
  static std::string Ok(const std::string& body);
  // A port on 127.0.0.1 that nothing listens on.
  static int RefusedPort();

 private:
  void Run();
  void Handle(int client);
  // Waits until `fd` is readable or the server stops; false when stopping.
  bool WaitReadable(int fd);

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  Behaviour behaviour_ = ANSWER;
  std::string answer_;
  std::function<void()> on_request_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

#endif  // TREVANTO_TESTS_FLOWS_UPDATE_CHECK_HTTP_TEST_SERVER_H_
