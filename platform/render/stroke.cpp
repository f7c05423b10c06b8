#include "platform/render/stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Beyond this turn a mitre would spike, so the corner is rounded instead (cos of half of 120 deg).
constexpr float kMiterMinCos = 0.5f;
// A dash pattern finer than this many dashes over the path is drawn solid.
constexpr float kMaxDashes = 100000.0f;
constexpr float kMinSegment = 1e-5f;

Vector2 leftNormal(Vector2 d) {
    return {-d.y, d.x};
}
float cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

struct PathPoint {
    Vector2 p;
    float s;  // distance from the start of the whole path
};

class StripBuilder {
  public:
    StripBuilder(const StrokeGeometry& g, float totalLength, Mesh& mesh)
        : g_(g), total_(totalLength), mesh_(mesh) {}

    // Builds one unbroken run; `loop` joins its end back to its start (closed solid outlines).
    void run(const std::vector<PathPoint>& pts, bool loop) {
        const std::size_t n = pts.size();
        if (n < 2) return;
        const std::size_t segments = loop ? n : n - 1;
        dirs_.resize(segments);
        for (std::size_t k = 0; k < segments; ++k) {
            dirs_[k] = (pts[(k + 1) % n].p - pts[k].p).normalized();
        }
        previous_ = -1;
        if (loop) {
            // The join at the first point is shared by the start and the end of the loop.
            Join j = join(dirs_[segments - 1], dirs_[0]);
            firstLeft_ = -1;
            startJoin(pts[0], j);
            for (std::size_t k = 1; k < n; ++k) vertex(pts[k], dirs_[k - 1], dirs_[k]);
            // The loop ends where it began, but at the far end of the colour gradient.
            endJoin({pts[0].p, total_}, j);
            return;
        }
        Vector2 n0 = leftNormal(dirs_[0]);
        section(pts[0], n0, n0, 1.0f);
        for (std::size_t k = 1; k + 1 < n; ++k) vertex(pts[k], dirs_[k - 1], dirs_[k]);
        Vector2 n1 = leftNormal(dirs_[segments - 1]);
        section(pts[n - 1], n1, n1, 1.0f);
    }

  private:
    struct Join {
        bool round = false;
        Vector2 miter;  // mitre direction (unit) when not round
        float miterScale = 1.0f;
        Vector2 nIn, nOut;  // left normals of the incoming and outgoing segments
        bool leftTurn = false;
    };

    Join join(Vector2 dIn, Vector2 dOut) const {
        Join j;
        j.nIn = leftNormal(dIn);
        j.nOut = leftNormal(dOut);
        j.leftTurn = cross(dIn, dOut) > 0.0f;
        Vector2 sum = j.nIn + j.nOut;
        float len = sum.magnitude();
        if (len < 1e-4f) {
            j.round = true;
            return j;
        }
        j.miter = sum / len;
        float c = Vector2::dot(j.miter, j.nIn);
        if (c < kMiterMinCos) {
            j.round = true;
            return j;
        }
        j.miterScale = 1.0f / c;
        return j;
    }

    Color colorAt(float s, float alpha) const {
        float t = total_ > 0.0f ? s / total_ : 0.0f;
        Color c = Color::lerp(g_.startColor, g_.endColor, t);
        c.a *= alpha;
        return c;
    }

    // Adds a cross-section (left and right vertex) and joins it to the previous one.
    void section(const PathPoint& at, Vector2 leftDir, Vector2 rightDir, float scale,
                 bool connect = true) {
        int left =
            mesh_.addVertex(at.p + leftDir * (g_.leftWidth * scale), colorAt(at.s, g_.leftAlpha));
        mesh_.addVertex(at.p - rightDir * (g_.rightWidth * scale), colorAt(at.s, g_.rightAlpha));
        if (connect && previous_ >= 0) quad(previous_, left);
        previous_ = left;
    }

    void quad(int a, int b) {
        mesh_.addTriangle(a, a + 1, b + 1);
        mesh_.addTriangle(a, b + 1, b);
    }

    // A rounded outer corner: a fan between the two segment edges around the path point.
    void fan(const PathPoint& at, const Join& j) {
        float width = j.leftTurn ? g_.rightWidth : g_.leftWidth;
        if (width <= 0.0f) return;
        float alpha = j.leftTurn ? g_.rightAlpha : g_.leftAlpha;
        Vector2 from = j.leftTurn ? -j.nIn : j.nIn;
        Vector2 to = j.leftTurn ? -j.nOut : j.nOut;
        float a0 = std::atan2(from.y, from.x);
        float a1 = std::atan2(to.y, to.x);
        float sweep = a1 - a0;
        while (sweep > kPi) sweep -= 2.0f * kPi;
        while (sweep < -kPi) sweep += 2.0f * kPi;
        // Roughly one step per 20 degrees, finer for wide lines.
        int steps = std::clamp(static_cast<int>(std::fabs(sweep) / (kPi / 9.0f)) + 1, 1, 16);
        float total = g_.leftWidth + g_.rightWidth;
        float centreAlpha =
            total > 0.0f ? lerp(g_.rightAlpha, g_.leftAlpha, g_.rightWidth / total) : 1.0f;
        int centre = mesh_.addVertex(at.p, colorAt(at.s, centreAlpha));
        int prev = -1;
        for (int i = 0; i <= steps; ++i) {
            float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(steps);
            int v = mesh_.addVertex(at.p + Vector2{std::cos(a), std::sin(a)} * width,
                                    colorAt(at.s, alpha));
            if (prev >= 0) mesh_.addTriangle(centre, prev, v);
            prev = v;
        }
    }

    void vertex(const PathPoint& at, Vector2 dIn, Vector2 dOut) {
        Join j = join(dIn, dOut);
        if (!j.round) {
            section(at, j.miter, j.miter, j.miterScale);
            return;
        }
        section(at, j.nIn, j.nIn, 1.0f);
        fan(at, j);
        section(at, j.nOut, j.nOut, 1.0f, false);
    }

    void startJoin(const PathPoint& at, const Join& j) {
        if (!j.round) {
            section(at, j.miter, j.miter, j.miterScale);
            firstLeft_ = previous_;
            return;
        }
        fan(at, j);
        section(at, j.nOut, j.nOut, 1.0f, false);
    }

    void endJoin(const PathPoint& at, const Join& j) {
        if (!j.round && firstLeft_ >= 0) {
            quad(previous_, firstLeft_);
            return;
        }
        section(at, j.nIn, j.nIn, 1.0f);
    }

    const StrokeGeometry& g_;
    float total_;
    Mesh& mesh_;
    std::vector<Vector2> dirs_;
    int previous_ = -1;
    int firstLeft_ = -1;
};

}  // namespace

float pathLength(std::span<const Vector2> points, bool closed) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Vector2::distance(points[i - 1], points[i]);
    if (closed && points.size() > 2) length += Vector2::distance(points.back(), points.front());
    return length;
}

void buildStroke(std::span<const Vector2> points, const StrokeGeometry& geometry, Mesh& mesh) {
    if (geometry.leftWidth + geometry.rightWidth <= 0.0f) return;
    // Distinct points with their distance along the path.
    std::vector<PathPoint> path;
    path.reserve(points.size() + 1);
    float s = 0.0f;
    for (Vector2 p : points) {
        if (!path.empty()) {
            float d = Vector2::distance(path.back().p, p);
            if (d < kMinSegment) continue;
            s += d;
        }
        path.push_back({p, s});
    }
    bool closed = geometry.closed && path.size() > 2;
    if (closed && Vector2::distance(path.back().p, path.front().p) < kMinSegment) {
        path.pop_back();
        closed = path.size() > 2;
    }
    if (path.size() < 2) return;
    float total = path.back().s;
    if (closed) {
        total += Vector2::distance(path.back().p, path.front().p);
        path.push_back({path.front().p, total});
    }

    StripBuilder builder(geometry, total, mesh);
    const float period = geometry.dashLength + geometry.gapLength;
    const bool dashed =
        geometry.dashLength > 0.0f && geometry.gapLength > 0.0f && total / period < kMaxDashes;
    if (!dashed) {
        if (closed) path.pop_back();
        builder.run(path, closed);
        return;
    }

    // Walk the dash intervals in order; `seg` only moves forward.
    float phase = std::fmod(geometry.dashOffset, period);
    if (phase < 0.0f) phase += period;
    std::vector<PathPoint> piece;
    std::size_t seg = 0;
    auto pointAt = [&](float at) {
        while (seg + 2 < path.size() && path[seg + 1].s <= at) ++seg;
        const PathPoint& a = path[seg];
        const PathPoint& b = path[seg + 1];
        float span = b.s - a.s;
        float t = span > 0.0f ? (at - a.s) / span : 0.0f;
        return PathPoint{Vector2::lerp(a.p, b.p, t), at};
    };
    for (float start = -phase; start < total; start += period) {
        float from = std::max(start, 0.0f);
        float to = std::min(start + geometry.dashLength, total);
        if (to - from < kMinSegment) continue;
        piece.clear();
        piece.push_back(pointAt(from));
        std::size_t k = seg + 1;
        while (k < path.size() && path[k].s < to) {
            if (path[k].s > from) piece.push_back(path[k]);
            ++k;
        }
        piece.push_back(pointAt(to));
        builder.run(piece, false);
    }
}

}  // namespace engine
