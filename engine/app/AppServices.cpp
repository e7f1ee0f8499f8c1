#include "engine/app/AppServices.h"

#include <array>
#include <cctype>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The schemes the game has a reason to open: its web pages and the two app stores.
constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "market", "itms-apps", "itms-appss"};
constexpr size_t kMaxUrl = 8192;

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

bool AppServices::IsOpenableUrl(std::string_view url, std::string* why) {
  if (url.empty()) return Refuse(why, "empty link");
  if (url.size() > kMaxUrl) return Refuse(why, "link too long");
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    // Spaces, control characters and raw non-ASCII bytes have no place in a link we
    // write ourselves; they are how a link smuggles in something else.
    if (c <= 0x20 || c >= 0x7F) return Refuse(why, "link has spaces, control or non-ASCII characters");
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return Refuse(why, "link has no scheme");
  const std::string_view scheme = url.substr(0, colon);
  bool known = false;
  for (std::string_view s : kSchemes) known = known || SameLetters(scheme, s);
  if (!known) return Refuse(why, "scheme is not http, https or an app store");
  const std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return Refuse(why, "link has no '//' after the scheme");
  const std::string_view host = rest.substr(2);
  if (host.empty() || host[0] == '/' || host[0] == '?' || host[0] == '#')
    return Refuse(why, "link names no host");
  return true;
}

bool AppServices::OpenURL(std::string_view url) {
  std::string why;
  std::string link(url);
  if (!IsOpenableUrl(url, &why)) {
    // The link itself may hold anything; write it escaped so the log line stays one line.
    std::string shown;
    for (char ch : link.substr(0, 200)) {
      auto c = static_cast<unsigned char>(ch);
      if (c < 0x20 || c >= 0x7F) {
        static const char* hex = "0123456789ABCDEF";
        shown += "\\x";
        shown += hex[c >> 4];
        shown += hex[c & 15];
      } else {
        shown += ch;
      }
    }
    Log::Line(LogLevel::Warning, "OpenURL refused '", shown, "': ", why);
    Refused(link);
    return false;
  }
  Open(link);
  return true;
}

int AppServices::CheckedFrameRate(int fps, int current) {
  if (fps == -1 || fps > 0) return fps;
  Log::Line(LogLevel::Warning, "target frame rate ", fps, " refused (use -1 or a positive rate); keeping ",
            current);
  return current;
}

}  // namespace eng
