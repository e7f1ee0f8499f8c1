/*
 * Answers the game's device questions on a POSIX desktop and hands links to an external launcher
 * program. Opening a link starts a child process and records its pid; finished children are
 * collected on the next open and at destruction, without blocking. The device queries try a
 * preferred source first and fall back to a more general one. Reachability is judged from the
 * local network interfaces and remembered briefly, and an override from the base class takes
 * precedence over it.
 */
#include "engine/app/DesktopAppServices.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

extern char** environ;

namespace eng {
namespace {

// A string of nothing but spaces ends up empty: the first erase removes it all, then npos + 1
// wraps to 0 and the second erase has nothing left to cut.
std::string Trimmed(std::string s) {
  const char* space = " \t\r\n";
  s.erase(0, s.find_first_not_of(space));
  s.erase(s.find_last_not_of(space) + 1);
  return s;
}

bool Named(const char* env) {
  const char* v = std::getenv(env);
  return v && *v;
}

// Matches on the start of the name, so wwan0 counts as carrier and wlan0 does not. substr stops at
// the end of a name shorter than the prefix.
bool IsCarrierInterface(std::string_view name) {
  for (std::string_view prefix : {"wwan", "wwp", "rmnet", "ccmni", "ppp"})
    if (name.substr(0, prefix.size()) == prefix) return true;
  return false;
}

}  // namespace

DesktopAppServices::DesktopAppServices(Options options) : options_(std::move(options)) {}

DesktopAppServices::~DesktopAppServices() { ReapLaunchers(false); }

void DesktopAppServices::Quit() {
  if (Application* app = Application::TryCurrent()) app->RequestQuit();
  else Log::Warning("Quit: no application is running");
}

bool DesktopAppServices::hasDisplay() const {
  if (options_.display) return *options_.display;
  return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

void DesktopAppServices::Open(const std::string& url) {
  ReapLaunchers(false);
  if (!hasDisplay()) {
    Log::Line(LogLevel::Info, "no display to open links on; would have opened ", url);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = options_.launcher;
  std::string argument = url;
  // The argument array needs writable char pointers, hence the local string copies, which must
  // live until the spawn call returns. The link is a single argument with no shell between, so
  // characters such as & keep no special meaning.
  std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so the message is made from rc and not from
  // errno.
  if (rc != 0) {
    Log::Line(LogLevel::Error, "cannot open ", url, ": starting ", program, " failed: ", std::strerror(rc));
    return;
  }
  launchers_.push_back(pid);
  Log::Line(LogLevel::Info, "opening ", url);
}

// Collects exited launchers so they don't linger as zombies, and returns how many are still
// listed. With wait set it blocks on each in turn.
size_t DesktopAppServices::ReapLaunchers(bool wait) {
  for (size_t i = 0; i < launchers_.size();) {
    int status = 0;
    pid_t r = waitpid(launchers_[i], &status, wait ? 0 : WNOHANG);
    // Still running, or the wait was interrupted: keep the entry and move on. Otherwise the entry
    // is erased and i stays put, because the next pid has slid into its place.
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    launchers_.erase(launchers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return launchers_.size();
}

std::string DesktopAppServices::deviceName() const {
  std::array<char, 256> host{};
  // The buffer starts zeroed and its last byte is withheld from the call, so even a cut-off name
  // is terminated.
  if (gethostname(host.data(), host.size() - 1) == 0 && host[0]) return host.data();
  return "unknown";
}

std::string DesktopAppServices::deviceModel() const {
  std::ifstream in(options_.productNameFile);
  std::string line;
  if (in && std::getline(in, line) && !Trimmed(line).empty()) return Trimmed(line);
  // No DMI data (a container, an ARM board): the machine type is the best there is.
  utsname u{};
  if (uname(&u) == 0) return u.machine;
  return "unknown";
}

int DesktopAppServices::systemMemorySize() const {
  std::ifstream in(options_.meminfoFile);
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    // Skips the nine characters of the label and reads the kilobytes: 16384000 gives 16000 MB.
    std::istringstream fields(line.substr(9));
    long long kb = 0;
    if (fields >> kb && kb > 0) return static_cast<int>(kb / 1024);
    break;
  }
  // Used when the file gives no usable figure. The product is widened first, as 4194304 pages of
  // 4096 bytes exceed 32 bits; they come to 16384 MB.
  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0)
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  return 0;
}

NetworkReachability DesktopAppServices::internetReachability() const {
  // Tested before the remembered result and not stored in it, so setting or clearing the override
  // takes effect at once.
  if (auto forced = reachabilityOverride()) return *forced;
  const auto now = std::chrono::steady_clock::now();
  if (reachability_ && now - reachabilityAt_ < std::chrono::seconds(2)) return *reachability_;
  NetworkReachability result = NetworkReachability::NotReachable;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    bool lan = false, carrier = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
      // An interface may be listed without an address, and one may appear once per address family.
      // Only IPv4 and IPv6 entries count, so a link with no IP address is not taken as a
      // connection.
      if (!a->ifa_addr || !a->ifa_name) continue;
      const int family = a->ifa_addr->sa_family;
      if (family != AF_INET && family != AF_INET6) continue;
      const unsigned flags = a->ifa_flags;
      if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
      (IsCarrierInterface(a->ifa_name) ? carrier : lan) = true;
    }
    freeifaddrs(list);
    if (lan) result = NetworkReachability::ReachableViaLocalAreaNetwork;
    else if (carrier) result = NetworkReachability::ReachableViaCarrierDataNetwork;
  } else {
    Log::Line(LogLevel::Warning, "cannot list network interfaces: ", std::strerror(errno));
  }
  // A failed listing is remembered as NotReachable too, so its warning is not repeated on calls
  // within the next two seconds.
  reachability_ = result;
  reachabilityAt_ = now;
  return result;
}

}  // namespace eng
