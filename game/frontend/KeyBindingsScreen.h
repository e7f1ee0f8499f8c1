#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Text;
}  // namespace eng

// The controls screen: a row per input a player rebinds, showing the keys, mouse and pad
// buttons it has now, with a CHANGE button. CHANGE asks for a key; the next key, mouse button
// or pad button pressed becomes the input's (Escape gives up asking), kept in keys.json and
// working at once. RESET puts every input back on its default keys.
//
// A key answers for its own kind: a keyboard key or mouse button replaces the input's keyboard
// and mouse sources and leaves its pad buttons, a pad button the other way round. A source
// taken for one listed input leaves the other listed inputs that had it.
class KeyBindingsScreen : public eng::Component {
  ENG_COMPONENT(KeyBindingsScreen)

 public:
  struct Row {
    std::string input;         // the named input, as the scripts read it ("Fire")
    eng::Ref<eng::Text> keys;  // what works it now

    void Visit(eng::FieldVisitor& v);
  };
  std::vector<Row> rows;
  eng::Ref<eng::Text> prompt;  // "press a key for Fire…" while asking, empty otherwise

  // The inputs a player rebinds, in the screen's order.
  static const std::vector<std::string>& Rebindable();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void Change(std::string input);
  void Reset();
  bool asking() const { return !asking_.empty(); }

  // What a row shows for these sources: "W, Up", or "none".
  static std::string Describe(const std::vector<std::string>& sources);

 private:
  void Answer(const std::string& source);
  void StopAsking();
  void Refresh();

  std::string asking_;  // the input waiting for its key
};
