#pragma once
// Triangles with per-vertex colour and texture coordinates, built on the CPU and drawn in one call.

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

/// One vertex: position (pixels, or whatever space its builder used), colour, texture coordinate.
struct MeshVertex {
    /// Where, which colour, and which texture coordinate (0..1).
    Vector2 position;
    Color color;
    Vector2 uv;
};

/// A triangle list: every three indices make one triangle.
struct Mesh {
    /// The vertices, and three indices into them per triangle.
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    /// Removes everything, keeping the memory.
    void clear() {
        vertices.clear();
        indices.clear();
    }
    /// Whether there is no triangle.
    bool empty() const { return indices.empty(); }
    /// Appends a vertex and returns its index.
    int addVertex(Vector2 position, Color color, Vector2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    /// Appends a triangle of three vertex indices.
    void addTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// Appends a convex polygon as a fan around its first point, in one colour.
    void addConvexFan(std::span<const Vector2> points, Color color) {
        if (points.size() < 3) return;
        int first = static_cast<int>(vertices.size());
        for (Vector2 p : points) addVertex(p, color);
        for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
            addTriangle(first, first + i, first + i + 1);
        }
    }
};

}  // namespace engine
