#pragma once
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

// Checks of the engine's own invariants: a failure is a bug in the engine or a kit, never
// bad data (data problems keep their log-and-default path). A failed check logs file, line
// and condition; then it aborts where a bug must stop the run (tests, sanitizer and debug
// builds) or goes on in release builds, where the caller's fail path returns safely.
//
//   ENG_CHECK(slot < size, "slot ", slot, " past ", size);
//   ENG_CHECK_OR_RETURN(owner, nullptr, "a routine without an owner");
class Check {
 public:
  // True: a failed check aborts. Tests set it; the default follows the build.
  static void SetFatal(bool fatal);
  static bool fatal();
  static void Fail(const char* file, int line, const char* condition, std::string_view detail);
};

namespace detail {
template <class... Parts>
std::string CheckDetail(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}
}  // namespace detail

}  // namespace eng

#define ENG_CHECK(condition, ...)                                                                  \
  do {                                                                                             \
    if (!(condition)) [[unlikely]]                                                                 \
      ::eng::Check::Fail(__FILE__, __LINE__, #condition, ::eng::detail::CheckDetail(__VA_ARGS__)); \
  } while (false)

#define ENG_CHECK_OR_RETURN(condition, result, ...)                                                \
  do {                                                                                             \
    if (!(condition)) [[unlikely]] {                                                               \
      ::eng::Check::Fail(__FILE__, __LINE__, #condition, ::eng::detail::CheckDetail(__VA_ARGS__)); \
      return result;                                                                               \
    }                                                                                              \
  } while (false)
