#pragma once
// Included only by the scene room's .cpp files: it carries the JSON library.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/FieldOp.h"
#include "engine/scene/LoadContext.h"

namespace eng {

// Turns a component's JSON object into compiled field values while the component's Visit
// walks a prototype of its class. A value of the wrong type, or a number out of range for
// its field, is one problem line and leaves no value (the field keeps its default).
// References are kept as the file wrote them (an id or a path) until every object is known.
class JsonFieldCompiler final : public FieldVisitor {
 public:
  JsonFieldCompiler(const nlohmann::json& values, LoadContext& ctx, int object, std::string_view component,
                    std::vector<FieldOp>& out)
      : JsonFieldCompiler(values, ctx, object, component, out, nullptr, {}, false) {}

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

  // Keys of the JSON object that no field claimed.
  void ReportUnclaimed(std::initializer_list<std::string_view> ignore);

 private:
  JsonFieldCompiler(const nlohmann::json& values, LoadContext& ctx, int object, std::string_view component,
                    std::vector<FieldOp>& out, const JsonFieldCompiler* outer, std::string_view name,
                    bool element)
      : values_(values),
        ctx_(ctx),
        object_(object),
        component_(component),
        out_(out),
        outer_(outer),
        name_(name),
        element_(element) {}
  const nlohmann::json* Find(std::string_view name);
  FieldOp& Add(FieldOp::Kind kind, std::string_view name);
  void Wrong(std::string_view name, std::string_view expected, const nlohmann::json& got);
  void Problem(std::string_view name, std::string_view what);
  std::string FieldName(std::string_view name) const;
  bool ReadVector(std::string_view name, const nlohmann::json& j, FieldOp& op, int n, const char* what);

  const nlohmann::json& values_;
  LoadContext& ctx_;
  int object_;
  std::string_view component_;
  std::vector<FieldOp>& out_;
  const JsonFieldCompiler* outer_;
  std::string_view name_;
  bool element_;
  std::vector<const std::string*> claimed_;
};

}  // namespace eng
