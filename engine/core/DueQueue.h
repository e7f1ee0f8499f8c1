#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Readings of a clock are sums of frame deltas; the slack keeps something due "5 s later"
// from slipping a frame over rounding. Every due-time comparison of the engine uses it.
inline constexpr double kTimeSlack = 1e-7;

// Things due at a clock reading, handed out in (due time, order of pushing) order. A push
// made while RunDue hands things out waits for the next RunDue, even when already due.
//
// Pending items sit in a few sorted runs (the earliest at the back of each) instead of a
// heap: a frame that hands out k items and pushes k again — repeating calls, routines that
// wait zero seconds — costs O(k) with sequential memory access, where a heap paid
// O(k log n) in cache misses. Runs of similar size are merged, so there are O(log n) of them.
template <class T>
class DueQueue {
 public:
  void Push(double due, T value) { pending_.push_back({due, seq_++, std::move(value)}); }

  // Calls fn(due, value) for each item due at or before `now`. `fn` may push (the item
  // waits for the next call) and may change items through ForEach, but must not run RunDue.
  template <class Fn>
  void RunDue(double now, Fn&& fn) {
    Seal();
    for (;;) {
      Run* best = nullptr;
      for (Run& r : runs_)
        if (!r.empty() && (!best || Earlier(r.back(), best->back()))) best = &r;
      if (!best || best->back().due > now + kTimeSlack) break;
      Item item = std::move(best->back());
      best->pop_back();
      fn(item.due, item.value);
    }
    std::erase_if(runs_, [](const Run& r) { return r.empty(); });
  }

  // Every pending item, to inspect or mark (a cancelled flag, say).
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (Run& r : runs_)
      for (Item& i : r) fn(i.value);
    for (Item& i : pending_) fn(i.value);
  }
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Run& r : runs_)
      for (const Item& i : r) fn(i.value);
    for (const Item& i : pending_) fn(i.value);
  }
  // Drops every item the predicate holds for.
  template <class Pred>
  void RemoveIf(Pred&& pred) {
    auto drop = [&](const Item& i) { return pred(i.value); };
    for (Run& r : runs_) std::erase_if(r, drop);
    std::erase_if(pending_, drop);
    std::erase_if(runs_, [](const Run& r) { return r.empty(); });
  }

  size_t size() const {
    size_t n = pending_.size();
    for (const Run& r : runs_) n += r.size();
    return n;
  }
  bool empty() const { return size() == 0; }
  // The earliest due time among items the predicate accepts, or a negative number.
  template <class Pred>
  double NextDue(Pred&& accept) const {
    double best = -1;
    auto consider = [&](const Item& i) {
      if (accept(i.value) && (best < 0 || i.due < best)) best = i.due;
    };
    for (const Run& r : runs_)
      for (const Item& i : r) consider(i);
    for (const Item& i : pending_) consider(i);
    return best;
  }
  void Clear() {
    runs_.clear();
    pending_.clear();
  }

 private:
  struct Item {
    double due;
    uint64_t seq;
    T value;
  };
  using Run = std::vector<Item>;  // latest first, earliest at the back
  static bool Earlier(const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }
  static bool Later(const Item& a, const Item& b) { return Earlier(b, a); }

  // Turns what was pushed since the last pass into a run, then merges runs of similar size.
  void Seal() {
    if (pending_.empty()) return;
    // Repeats and waits are mostly pushed in due order already: reversing is then enough.
    if (std::is_sorted(pending_.begin(), pending_.end(), Earlier)) std::reverse(pending_.begin(), pending_.end());
    else if (!std::is_sorted(pending_.begin(), pending_.end(), Later)) std::sort(pending_.begin(), pending_.end(), Later);
    runs_.push_back(std::move(pending_));
    pending_ = {};
    std::erase_if(runs_, [](const Run& r) { return r.empty(); });
    while (runs_.size() >= 2 && runs_.back().size() * 2 >= runs_[runs_.size() - 2].size()) {
      Run merged;
      Run& a = runs_[runs_.size() - 2];
      Run& b = runs_.back();
      merged.reserve(a.size() + b.size());
      std::merge(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()),
                 std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()), std::back_inserter(merged),
                 Later);
      runs_.pop_back();
      runs_.back() = std::move(merged);
    }
  }

  std::vector<Run> runs_;
  Run pending_;
  uint64_t seq_ = 1;
};

}  // namespace eng
