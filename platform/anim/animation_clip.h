#pragma once
// Animation clips: keyframed curves on properties of an object or its children, and events at
// times. Data files (JSON):
//
//   {"duration": 0.5, "loop": false,
//    "curves": [{"path": "Arm", "property": "localRotation.z", "interpolation": "Linear",
//                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -40}]}],
//    "events": [{"time": 0.25, "function": "KickBall", "argument": "optional"}]}
//
// Properties: "localPosition", "localScale" (with ".x", ".y", ".z"), "localRotation.z"
// (degrees), "active", or any registered component field as "Type.field" (with ".x".."w" or
// ".r".."a" for one element of a vector or colour), e.g. "Image.color.a".
// Values: numbers, arrays of numbers, "#rrggbb(aa)" colours, true/false (always stepped), text
// (always stepped).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"

namespace engine {

/// How values between two keys are found.
enum class CurveInterpolation { Linear, Step };

/// What a curve animates, parsed from its property text.
struct PropertyPath {
    /// Active: the object's shown state. RotationZ: the z angle of localRotation in degrees.
    /// Field: a registered field of a component type.
    enum class Kind { Active, RotationZ, Field } kind = Kind::Field;
    /// Registered type and field (Transform for localPosition and localScale).
    std::string typeName;
    std::string fieldName;
    /// One element of an array value (x/r 0 .. w/a 3), or -1 for the whole value.
    int element = -1;
};

/// Parses a property text; nothing (and `error` set) when it names no animatable property.
std::optional<PropertyPath> parsePropertyPath(std::string_view property, std::string& error);

/// One animated property.
struct AnimationCurve {
    /// The kind of value its keys hold.
    enum class ValueKind { Number, Bool, Text };

    /// Child path from the animator's object ("" for the object itself).
    std::string path;
    /// The property text as written, and what it names.
    std::string property;
    PropertyPath target;
    /// Linear or step (bool and text curves always step).
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    ValueKind kind = ValueKind::Number;
    /// Numbers per key: 1 for a number, N for an array of N.
    int channels = 1;
    /// Key times, ascending; key values (times.size() * channels numbers, or one text each).
    std::vector<float> times;
    std::vector<float> values;
    std::vector<std::string> texts;

    /// The value at `time` as JSON in the shape the property reads (before the first key the
    /// first value, after the last key the last).
    Json sample(float time) const;
};

/// A call made when the clip's time passes `time`.
struct AnimationEvent {
    /// Seconds into the clip.
    float time = 0.0f;
    /// The operation called on the components of the animator's object.
    std::string function;
    /// A fixed text argument, for operations taking one.
    std::optional<std::string> argument;
};

/// A clip: curves and events over a duration, played once or looped.
struct AnimationClip {
    /// Resource path or a name, for messages.
    std::string name;
    /// Seconds; from the data, else the last key or event time.
    float duration = 0.0f;
    /// Starts over at the end.
    bool loop = false;
    std::vector<AnimationCurve> curves;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// The duration used for timing (never zero).
    float length() const { return duration > 1e-3f ? duration : 1e-3f; }
};

/// Builds a clip from its JSON. Throws DataError naming `fileName` and the JSON path of `where`.
AnimationClip parseAnimationClip(const Json& json, std::string_view fileName,
                                 const std::string& where = "");

}  // namespace engine
