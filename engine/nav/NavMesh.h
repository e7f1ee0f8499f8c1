#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// How a navigation mesh is cut from walkable geometry: the voxel size and the walker it is
// for. Lengths in metres, the slope in degrees.
struct NavMeshSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  // Islands smaller than this many cells (squared side) are dropped.
  float regionMinSize = 8;
  float regionMergeSize = 20;
  float edgeMaxLength = 12;
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6;
  float detailSampleMaxError = 1;
  // How far a point off the mesh may be snapped onto it: half sizes of the search box.
  Vector3 snapExtents{4, 4, 4};
  // The mesh is cut in square tiles this many cells a side, several at once; paths and
  // agents cross from tile to tile as if the mesh were one piece.
  int tileCells = 128;
  // Threads cutting tiles, 0 for one a core. Any number gives the same mesh.
  int buildThreads = 0;
  // Seen from above (x and z), the mesh is cut only inside this box; geometry outside it is
  // left out. The whole geometry when the minimum is not below the maximum.
  Vector3 areaMin{0, 0, 0};
  Vector3 areaMax{0, 0, 0};
  bool HasArea() const { return areaMin.x < areaMax.x && areaMin.z < areaMax.z; }
};

// A path from a query: the corner points to walk through, start first.
struct NavPath {
  enum class Status { None, Complete, Partial };
  Status status = Status::None;
  std::vector<Vector3> corners;
  bool found() const { return status != Status::None; }
  float Length() const;
};

struct NavMeshParts;

// A navigation mesh and its path queries. Built from a triangle soup (three points a
// triangle); walkable triangles face up, that is counter-clockwise seen from above, and
// every other triangle only blocks.
class NavMesh {
 public:
  // Null, with one log line saying why, when the soup gives no walkable polygon.
  static std::unique_ptr<NavMesh> Build(const std::vector<Vector3>& triangles, const NavMeshSettings& settings = {});
  ~NavMesh();

  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const { return polygons_; }
  // The point of the mesh nearest `p` within the snap box, if there is one.
  bool Snap(const Vector3& p, Vector3& onMesh) const;
  // Both ends are snapped first; no path when either end is off the mesh beyond the box.
  NavPath FindPath(const Vector3& from, const Vector3& to) const;

  NavMeshParts& parts() const { return *parts_; }

 private:
  NavMesh(std::unique_ptr<NavMeshParts> parts, const NavMeshSettings& settings, int polygons);
  std::unique_ptr<NavMeshParts> parts_;
  NavMeshSettings settings_;
  int polygons_ = 0;
};

}  // namespace eng
