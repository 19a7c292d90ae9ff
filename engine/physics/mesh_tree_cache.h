#pragma once

#include <memory>
#include <string>

class btBvhTriangleMeshShape;
class btStridingMeshInterface;

namespace vt {

// A static triangle mesh's bounding-volume tree kept in a file, so a world loaded again skips the
// tree's build. The file holds the tree as the physics library lays it out, after a check sum of it:
// a damaged or foreign file is refused and the tree built again. The caller keys the file name on
// the mesh's contents: the tree indexes the mesh's triangles and fits no other mesh.

// The mesh's shape with the tree read from `file`, or null when the file is missing, damaged or not
// this mesh's (triangle indices out of range).
std::unique_ptr<btBvhTriangleMeshShape> LoadCachedMeshTree(btStridingMeshInterface& triangles,
                                                           int triangleCount, const std::string& file);

// Writes the shape's tree to `file`; false (and the file untouched) on failure.
bool SaveMeshTree(const btBvhTriangleMeshShape& shape, const std::string& file);

} // namespace vt
