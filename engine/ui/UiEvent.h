#pragma once
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/PersistentCall.h"

namespace eng {

class GameObject;

// A UI event (a click, a new slider value): the bindings from the scene file, called first
// and in order, then the listeners code added. `Args` is empty or one value type.
template <class... Args>
class UiEvent {
  static_assert(sizeof...(Args) <= 1, "a UI event carries at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  // Removes what code added; the scene file's bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }

  // `owner` and `name` only label log lines ("'Play' onClick: ...").
  void Invoke(const GameObject& owner, std::string_view name, Args... args) {
    MethodArg value;
    if constexpr (sizeof...(Args) == 1) value = MethodArg(args...);
    for (size_t i = 0; i < persistent_.size(); ++i) persistent_[i].Invoke(owner, name, value);
    // A listener may add or remove listeners; this call still goes to those there at its start.
    auto listeners = listeners_;
    for (auto& l : listeners) l.second(args...);
  }

 private:
  std::vector<PersistentCall> persistent_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
