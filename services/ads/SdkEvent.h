#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace svc {

// A callback list the way the phone SDKs expose their events: handlers are added (and
// removed by the number Add gave) and run in the order they were added, always on the main
// thread, never inside the request that led to them.
template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler handler) {
    handlers_.push_back({++last_, std::move(handler)});
    return last_;
  }
  void Remove(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { handlers_.clear(); }
  size_t size() const { return handlers_.size(); }

  // Handlers added or removed while it runs take effect from the next call.
  void Fire(Args... args) const {
    std::vector<Entry> now = handlers_;
    for (const Entry& e : now) e.handler(args...);
  }
  // The same, each handler run through `guard` (a callable taking a callable), so the
  // network can catch what one handler throws and still run the rest.
  template <class Guard>
  void FireEach(Guard&& guard, Args... args) const {
    std::vector<Entry> now = handlers_;
    for (const Entry& e : now) guard([&] { e.handler(args...); });
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int last_ = 0;
};

}  // namespace svc
