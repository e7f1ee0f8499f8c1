#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Component;
class GameObject;

// How a reference field is filled in: from the object a scene names, either the object
// itself or one of its components of the field's type.
struct RefSlot {
  bool wantsObject = true;
  std::string typeName;                         // for log lines
  std::function<bool(GameObject*)> assign;       // false when the object lacks the component
  std::function<GameObject*()> current;          // the object referred to now, if any
};

struct ArraySlot {
  size_t size = 0;
  std::function<void(size_t)> resize;
  std::function<void(class FieldVisitor&, size_t)> visitElement;
};

// Components declare their fields once, by letting a visitor walk them; scene loading and
// the debug inspector are both visitors.
//
//   void Visit(FieldVisitor& v) override {
//     v.Field("TotalGrenades", TotalGrenades);
//     v.Field("Sucesspanel", Sucesspanel);
//   }
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vector2& v) = 0;
  virtual void Field(std::string_view name, Vector3& v) = 0;
  virtual void Field(std::string_view name, Color& v) = 0;
  virtual void Reference(std::string_view name, RefSlot slot) = 0;
  virtual void Array(std::string_view name, ArraySlot& slot) = 0;
  virtual void Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) = 0;
  // An enum kept as its index; scene files may write the index or the name.
  virtual void Enum(std::string_view name, int& index, const std::vector<std::string>& names) = 0;

  template <class T>
  void Field(std::string_view name, Ref<T>& ref);
  template <class T>
  void Field(std::string_view name, std::vector<T>& items);
  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value, std::initializer_list<const char*> names) {
    int index = static_cast<int>(value);
    Enum(name, index, std::vector<std::string>(names.begin(), names.end()));
    value = static_cast<E>(index);
  }
  // A plain record: any type with `void Visit(FieldVisitor&)`.
  template <class R>
    requires requires(R r, FieldVisitor& v) { r.Visit(v); }
  void Field(std::string_view name, R& record) {
    Record(name, [&record](FieldVisitor& v) { record.Visit(v); });
  }
};

}  // namespace eng
