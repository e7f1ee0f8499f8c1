#pragma once
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace eng {

// Writes a component's fields as the JSON a scene file would hold: the other half of
// JsonFieldReader, used to clone objects and to show them in the inspector.
class JsonFieldWriter final : public FieldVisitor {
 public:
  // How a referenced object is written (an id within the file, or an outside marker).
  using RefWriter = std::function<nlohmann::json(GameObject*)>;
  JsonFieldWriter(nlohmann::json& out, RefWriter refs) : out_(out), refs_(std::move(refs)) {}

  void Field(std::string_view name, int& v) override { Put(name, v); }
  void Field(std::string_view name, float& v) override { Put(name, v); }
  void Field(std::string_view name, bool& v) override { Put(name, v); }
  void Field(std::string_view name, std::string& v) override { Put(name, v); }
  void Field(std::string_view name, Vector2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
  void Field(std::string_view name, Vector3& v) override {
    Put(name, nlohmann::json::array({v.x, v.y, v.z}));
  }
  void Field(std::string_view name, Color& v) override {
    Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a}));
  }
  void Reference(std::string_view name, RefSlot slot) override;
  void Array(std::string_view name, ArraySlot& slot) override;
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) override;
  void Enum(std::string_view name, int& index, const std::vector<std::string>& names) override;
  using FieldVisitor::Field;

 private:
  void Put(std::string_view name, nlohmann::json value);
  nlohmann::json& out_;
  RefWriter refs_;
};

}  // namespace eng
