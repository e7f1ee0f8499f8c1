#include "engine/scene/JsonResources.h"

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"

namespace eng {

using nlohmann::json;

namespace {

// A failed read is stored too, with `ok` false, so a missing or broken file is neither read nor
// reported again until the cache is cleared.
struct Entry {
  bool ok = false;
  json doc;
};
// A function-local static exists from its first use, whatever order the program's statics are set
// up in. Map nodes do not move when others are added, so pointers given out by Load last until the
// cache is cleared.
std::map<std::string, Entry, std::less<>>& Cache() {
  static std::map<std::string, Entry, std::less<>> cache;
  return cache;
}
const bool cacheReset = Statics::OnReset([] { Cache().clear(); });

// The deepest nesting of arrays and objects in `text` and about how many values it holds
// (every comma and every opening bracket starts one), counted before parsing so that a
// document too deep or too many for its readers is never built. Brackets and commas in
// strings and comments do not count; anything malformed is left for the parser to refuse.
struct Shape {
  int deepest = 0;
  size_t values = 0;
};

Shape ShapeOf(std::string_view text) {
  Shape shape;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      ++shape.values;
      if (++depth > shape.deepest) shape.deepest = depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',') {
      ++shape.values;
    }
  }
  return shape;
}

// A string for a log line: cut first, so an 8 MB value costs 80 bytes; bytes cut mid-way
// through a character are replaced rather than thrown about.
void PutString(std::string& out, std::string_view s, size_t budget) {
  bool cut = s.size() > budget;
  std::string shown =
      json(std::string(s.substr(0, budget))).dump(-1, ' ', false, json::error_handler_t::replace);
  // The dump ends in a quote mark, so the dots go in just before it: `abcdef` with a budget of 3
  // becomes `"abc..."`.
  if (cut) shown.insert(shown.size() - 1, "...");
  out += shown;
}

}  // namespace

bool JsonResources::Parse(std::string_view text, json& out, std::string& error) {
  const Shape shape = ShapeOf(text);
  if (shape.deepest > kMaxDepth) {
    error = "not valid here: nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  // A built value costs tens of bytes whatever its text, so a file of "null,"s would take
  // many times its size: the count is held to what a reader may keep.
  if (shape.values > kMaxValues) {
    error = "not valid here: more than " + std::to_string(kMaxValues) + " values";
    return false;
  }
  try {
    out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    return true;
  } catch (const json::exception& e) {
    // Numbers too large for a double (1e309) arrive here as out_of_range.
    error = "not valid JSON: " + LoadContext::Quote(e.what(), 160);
  } catch (const std::exception& e) {
    error = "could not be read: " + LoadContext::Quote(e.what(), 160);
  }
  out = json();
  return false;
}

bool JsonResources::ReadFile(const std::string& path, json& out, bool logMissing) {
  std::string text, error;
  if (!Resources::ReadText(path, text, error)) {
    if (logMissing) Log::Line(LogLevel::Error, path, ": ", error);
    return false;
  }
  if (!Parse(text, out, error)) {
    Log::Line(LogLevel::Error, path, ": ", error);
    return false;
  }
  return true;
}

const json* JsonResources::Load(std::string_view kind, std::string_view name) {
  std::string why;
  if (!Resources::IsContentName(name, why)) {
    Log::Line(LogLevel::Error, kind, " name '", LoadContext::Quote(name), "' ", why, "; not read");
    return nullptr;
  }
  std::string path = Resources::ContentPath(kind, name);
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it == cache.end()) {
    Entry e;
    e.ok = ReadFile(path, e.doc);
    it = cache.emplace(path, std::move(e)).first;
  }
  return it->second.ok ? &it->second.doc : nullptr;
}

void JsonResources::ClearCache() { Cache().clear(); }

JsonResources::Number JsonResources::ReadInt64(const json& j, int64_t& out) {
  // Unsigned must be asked first: is_number_integer is true for unsigned values as well, and
  // reading 9223372036854775808 as int64_t would wrap instead of giving OutOfRange.
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return Number::OutOfRange;
    out = static_cast<int64_t>(u);
    return Number::Ok;
  }
  if (j.is_number_integer()) {
    out = j.get<int64_t>();
    return Number::Ok;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 3.0 counts as the whole number 3; 3.5 is the wrong type, not out of range.
    if (!std::isfinite(d) || std::floor(d) != d) return Number::WrongType;
    // 2^63 is exact as a double; anything from there up does not fit.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return Number::OutOfRange;
    out = static_cast<int64_t>(d);
    return Number::Ok;
  }
  return Number::WrongType;
}

JsonResources::Number JsonResources::ReadInt(const json& j, int& out) {
  int64_t wide = 0;
  Number n = ReadInt64(j, wide);
  if (n != Number::Ok) return n;
  // 3000000000 passes ReadInt64 but does not fit a 32-bit int; `out` is left untouched then, as on
  // every other failure.
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    return Number::OutOfRange;
  out = static_cast<int>(wide);
  return Number::Ok;
}

JsonResources::Number JsonResources::ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return Number::WrongType;
  double d = j.get<double>();
  // Compared as a double, since casting a value beyond float's range is undefined: 1e39 is refused
  // here, before the cast.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return Number::OutOfRange;
  out = static_cast<float>(d);
  return Number::Ok;
}

const char* JsonResources::KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Walks the value with its own stack, so deep nesting cannot exhaust the call stack. `next` is a
// value waiting to be written; when it is null, the top frame supplies the next element or closes
// its bracket. `[1,[2]]` comes out as `[1, [2]]`, and with a limit of 4 as `[1, ...`.
std::string JsonResources::Excerpt(const json& value, size_t limit) {
  std::string out;
  struct Frame {
    const json* container;
    json::const_iterator it;
    bool first = true;
  };
  std::vector<Frame> stack;
  const json* next = &value;
  for (;;) {
    if (out.size() >= limit)
      return stack.empty() && !next ? out : out + "...";  // a cut string says so itself
    if (next) {
      const json& v = *next;
      next = nullptr;
      if (v.is_array() || v.is_object()) {
        out += v.is_array() ? '[' : '{';
        stack.push_back({&v, v.cbegin()});
      } else if (v.is_string()) {
        // The check at the top of the loop guarantees `out.size() < limit` here, so the
        // subtraction cannot wrap.
        PutString(out, v.get_ref<const std::string&>(), limit - out.size());
      } else {
        out += v.dump();  // a number, a bool or null: short
      }
      continue;
    }
    if (stack.empty()) return out;
    Frame& f = stack.back();
    if (f.it == f.container->cend()) {
      out += f.container->is_array() ? ']' : '}';
      stack.pop_back();
      continue;
    }
    if (!f.first) out += ", ";
    f.first = false;
    if (f.container->is_object()) {
      // The separator just added may have reached the limit, so here the remaining budget needs
      // its own guard against wrapping.
      PutString(out, f.it.key(), limit > out.size() ? limit - out.size() : 0);
      out += ": ";
    }
    // `f` points into `stack` and must not be used after a push, so the iterator is advanced now,
    // before the next round can push the child's frame.
    next = &*f.it;
    ++f.it;
  }
}

}  // namespace eng
