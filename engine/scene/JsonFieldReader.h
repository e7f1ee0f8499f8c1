#pragma once
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/LoadContext.h"

namespace eng {

// Fills a component's fields from its JSON object. A field the file leaves out keeps its
// default; a field of the wrong type keeps its default and is reported, naming the file,
// the object and the field; references are collected and resolved after every object of
// the file exists.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& values, LoadContext& ctx, std::string object,
                  std::string component, std::string prefix = {});

  void Field(std::string_view name, int& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vector2& v) override;
  void Field(std::string_view name, Vector3& v) override;
  void Field(std::string_view name, Color& v) override;
  void Reference(std::string_view name, RefSlot slot) override;
  void Array(std::string_view name, ArraySlot& slot) override;
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& visit) override;
  void Enum(std::string_view name, int& index, const std::vector<std::string>& names) override;
  using FieldVisitor::Field;

  // Keys in the file that no field of the component claimed.
  void ReportUnclaimed(const std::unordered_set<std::string>& ignore);

 private:
  const nlohmann::json* Find(std::string_view name);
  void Wrong(std::string_view name, const char* expected, const nlohmann::json& got);
  std::string FieldName(std::string_view name) const;

  const nlohmann::json& values_;
  LoadContext& ctx_;
  std::string object_, component_, prefix_;
  std::unordered_set<std::string> claimed_;
};

}  // namespace eng
