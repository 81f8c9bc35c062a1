/*
 * Runs a loopback HTTP server on a background thread: the constructor binds a port the kernel
 * picks, listens and starts Run, which accepts one client at a time and hands it to Handle. Handle
 * reads the request head, records it and copies the behaviour, answer and hook under mutex_, then
 * acts outside the lock. The destructor's byte on the wake_ pipe makes each WaitReadable return
 * false, so Run and any held or trickling connection end and the thread can be joined.
 */
#include "http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

int BindLoopback() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; PortOf reads the chosen one back.
  address.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int PortOf(int fd) {
  sockaddr_in address = {};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace

HttpTestServer::HttpTestServer() {
  listener_ = BindLoopback();
  EXPECT_GE(listener_, 0);
  EXPECT_EQ(listen(listener_, 8), 0);
  port_ = PortOf(listener_);
  EXPECT_EQ(pipe(wake_), 0);
  thread_ = std::thread(&HttpTestServer::Run, this);
}

HttpTestServer::~HttpTestServer() {
  const char stop = 's';
  EXPECT_EQ(write(wake_[1], &stop, 1), 1);
  thread_.join();
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

void HttpTestServer::Serve(Behaviour behaviour, const std::string& answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  behaviour_ = behaviour;
  answer_ = answer;
  requests_.clear();
}

std::vector<std::string> HttpTestServer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HttpTestServer::OnRequest(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  on_request_ = hook;
}

std::string HttpTestServer::Ok(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + body;
}

// The socket is bound but never listened on, then closed, so connections to the port are refused
// as long as nothing else binds it.
int HttpTestServer::RefusedPort() {
  const int fd = BindLoopback();
  const int port = PortOf(fd);
  close(fd);
  return port;
}

bool HttpTestServer::WaitReadable(int fd) {
  pollfd entries[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  for (;;) {
    // A failed poll, such as one interrupted by a signal, is retried; the wake pipe is checked
    // first, so stopping wins over pending data.
    if (poll(entries, 2, -1) < 0) continue;
    if (entries[1].revents) return false;
    if (entries[0].revents) return true;
  }
}

void HttpTestServer::Run() {
  while (WaitReadable(listener_)) {
    const int client = accept4(listener_, NULL, NULL, SOCK_CLOEXEC);
    if (client < 0) continue;
    Handle(client);
    close(client);
  }
}

void HttpTestServer::Handle(int client) {
  std::string head;
  char buffer[4096];
  // Any bytes after the blank line stay in head and are recorded too; a client that closes before
  // it is dropped unrecorded.
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(client)) return;
    const ssize_t count = recv(client, buffer, sizeof buffer, 0);
    if (count <= 0) return;
    head.append(buffer, static_cast<size_t>(count));
  }
  Behaviour behaviour;
  std::string answer;
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(head);
    behaviour = behaviour_;
    answer = answer_;
    hook = on_request_;
  }
  if (hook) hook();
  if (behaviour != NEVER_ANSWER) {
    size_t sent = 0;
    while (sent < answer.size()) {
      const ssize_t count =
          send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) return;  // the client gave up
      sent += static_cast<size_t>(count);
    }
    // ANSWER_AND_HOLD and NEVER_ANSWER fall through to the hold loop at the end.
    if (behaviour == ANSWER) return;
  }
  if (behaviour == TRICKLE) {
    pollfd stop = {wake_[0], POLLIN, 0};
    // The stop byte is never read, so every later poll of the pipe also sees it and the loop ends.
    while (poll(&stop, 1, 50) == 0)
      if (send(client, " ", 1, MSG_NOSIGNAL) != 1) return;
    return;
  }
  // Held open until the client closes or the server stops.
  while (WaitReadable(client))
    if (recv(client, buffer, sizeof buffer, 0) <= 0) return;
}
