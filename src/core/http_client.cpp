#include "core/http_client.h"

#include <errno.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <wx/mstream.h>

#include "core/domain_option.h"
#include "core/product_info.h"

namespace {

// Status line and headers of an answer beyond this are no update server's.
const size_t kMaxHeadBytes = 64 * 1024;

typedef std::chrono::steady_clock Clock;

int MsLeft(Clock::time_point end) {
  const long long left =
      std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  if (left <= 0) return 0;
  return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// True once `fd` is ready for `events` (or has an error to report) before
// the deadline.
bool WaitFor(int fd, short events, Clock::time_point end) {
  for (;;) {
    pollfd entry = {fd, events, 0};
    const int ready = poll(&entry, 1, MsLeft(end));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The name lookup runs on a helper thread: the system resolver has time-outs
// of its own, longer than ours. A lookup that outlives the deadline is left
// to finish alone and frees its own result.
struct Lookup {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool abandoned = false;
  addrinfo* addresses = NULL;
};

addrinfo* Resolve(const std::string& host, const std::string& port,
                  Clock::time_point end) {
  std::shared_ptr<Lookup> lookup = std::make_shared<Lookup>();
  try {
    std::thread([lookup, host, port] {
      addrinfo hints = {};
      hints.ai_family = AF_UNSPEC;
      hints.ai_socktype = SOCK_STREAM;
      addrinfo* found = NULL;
      if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) found = NULL;
      std::lock_guard<std::mutex> lock(lookup->mutex);
      if (lookup->abandoned) {
        if (found) freeaddrinfo(found);
        return;
      }
      lookup->addresses = found;
      lookup->done = true;
      lookup->finished.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return NULL;
  }
  std::unique_lock<std::mutex> lock(lookup->mutex);
  if (!lookup->finished.wait_until(lock, end, [&] { return lookup->done; })) {
    lookup->abandoned = true;
    return NULL;
  }
  return lookup->addresses;
}

// A connected non-blocking socket to the first address that answers, or -1.
int Connect(const addrinfo* addresses, Clock::time_point end) {
  for (const addrinfo* address = addresses; address; address = address->ai_next) {
    const int fd = socket(address->ai_family,
                          address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          address->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, end)) {
      int error = 0;
      socklen_t length = sizeof error;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
        return fd;
    }
    close(fd);
    if (MsLeft(end) == 0) break;
  }
  return -1;
}

bool SendAll(int fd, const std::string& data, Clock::time_point end) {
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t count = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<size_t>(count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
               WaitFor(fd, POLLOUT, end)) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

bool IsDigits(const std::string& text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Reads the status line and headers: true for a success (2xx) whose body
// comes as it is; `length` is the announced body size, or -1.
bool ParseHead(const std::string& head, long long* length) {
  *length = -1;
  size_t line_end = head.find('\n');
  const std::string status = head.substr(0, line_end);
  if (status.compare(0, 5, "HTTP/") != 0) return false;
  const size_t space = status.find(' ');
  if (space == std::string::npos || status.size() < space + 4) return false;
  if (status[space + 1] != '2' || !IsDigits(status.substr(space + 1, 3))) return false;
  while (line_end != std::string::npos) {
    const size_t start = line_end + 1;
    line_end = head.find('\n', start);
    const std::string line = head.substr(start, line_end == std::string::npos
                                                    ? std::string::npos
                                                    : line_end - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(Trim(line.substr(0, colon)));
    const std::string value = Trim(line.substr(colon + 1));
    if (name == "content-length") {
      if (!IsDigits(value)) return false;
      *length = std::stoll(value);
    } else if (name == "transfer-encoding" && Lower(value) != "identity") {
      // Not sent to a request of HTTP/1.0; nothing here decodes it.
      return false;
    }
  }
  return true;
}

// Reads the answer until the server closes or the announced body is in.
bool ReceiveBody(int fd, Clock::time_point end, std::string* body) {
  std::string data;
  size_t body_start = std::string::npos;
  long long length = -1;
  char buffer[16384];
  for (;;) {
    if (body_start != std::string::npos && length >= 0 &&
        data.size() - body_start >= static_cast<unsigned long long>(length))
      break;
    if (!WaitFor(fd, POLLIN, end)) return false;
    const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    if (count == 0) break;
    data.append(buffer, static_cast<size_t>(count));
    if (body_start == std::string::npos) {
      const size_t crlf = data.find("\r\n\r\n");
      const size_t lf = data.find("\n\n");
      if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) {
        body_start = crlf + 4;
      } else if (lf != std::string::npos) {
        body_start = lf + 2;
      } else if (data.size() > kMaxHeadBytes) {
        return false;
      }
      if (body_start != std::string::npos && !ParseHead(data.substr(0, body_start), &length))
        return false;
    }
    if (body_start != std::string::npos &&
        data.size() - body_start > DomainOption::kMaxUpdateDocumentBytes)
      return false;
  }
  if (body_start == std::string::npos) return false;
  *body = data.substr(body_start);
  if (length >= 0) {
    // A body cut short is no document.
    if (body->size() < static_cast<unsigned long long>(length)) return false;
    body->resize(static_cast<size_t>(length));
  }
  return true;
}

// Plain visible ASCII only: the address comes from a file, and nothing in it
// may add a line or a header to the request.
bool IsRequestText(const std::string& text) {
  for (char c : text)
    if (c <= ' ' || c > '~') return false;
  return !text.empty();
}

}  // namespace

wxInputStream* ReadHttpURL(wxURL& url) {
  if (url.GetError() != wxURL_NOERR) return NULL;
  // Plain HTTP only: there is no TLS here, and no proxy is asked.
  if (url.GetScheme().Lower() != "http") return NULL;
  std::string host(url.GetServer().utf8_str());
  const bool literal6 = url.GetHostType() == wxURI_IPV6ADDRESS ||
                        url.GetHostType() == wxURI_IPVFUTURE;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  std::string port = url.HasPort() ? std::string(url.GetPort().utf8_str()) : "80";
  if (!IsDigits(port) || std::stoll(port) < 1 || std::stoll(port) > 65535) return NULL;
  std::string target(url.GetPath().utf8_str());
  if (target.empty()) target = "/";
  if (url.HasQuery()) target += "?" + std::string(url.GetQuery().utf8_str());
  if (!IsRequestText(host) || !IsRequestText(target)) return NULL;

  std::string host_field = literal6 ? "[" + host + "]" : host;
  if (url.HasPort() && port != "80") host_field += ":" + port;
  const std::string request =
      "GET " + target + " HTTP/1.0\r\nHost: " + host_field +
      "\r\nUser-Agent: Trevanto/" + std::string(ProductInfo::GetVersion().utf8_str()) +
      "\r\nAccept: */*\r\nConnection: close\r\n\r\n";

  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(DomainOption::GetUpdateTimeout());
  addrinfo* addresses = Resolve(host, port, end);
  if (addresses == NULL) return NULL;
  const int fd = Connect(addresses, end);
  freeaddrinfo(addresses);
  if (fd < 0) return NULL;
  std::string body;
  const bool read = SendAll(fd, request, end) && ReceiveBody(fd, end, &body);
  close(fd);
  if (!read) return NULL;
  wxMemoryOutputStream copy;
  copy.Write(body.data(), body.size());
  return new wxMemoryInputStream(copy);
}
