#pragma once
#include "engine/core/Component.h"

namespace eng {

// The unit shapes everything in a level is built from, in the sizes scene data is written
// for: a 1 m box and sphere, a capsule and cylinder 1 m wide and 2 m tall, a 10 m plane.
enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };
constexpr int kShapeCount = 5;

// Draws one shape in one colour at its object's pose. `center` and `size` place the shape
// inside the object (a soldier's capsule stands on the object's feet), so a renderer can be
// added to an object without moving the object.
class ShapeRenderer : public Component {
  ENG_COMPONENT(ShapeRenderer)
 public:
  Shape shape = Shape::Box;
  Color color = Color::White();
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  void Visit(FieldVisitor& v) override;
};

}  // namespace eng
