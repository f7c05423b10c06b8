// Clip and controller files: what they hold, how curves sample, and errors that name the file and
// the JSON place.

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/data/data_error.h"
#include "platform/data/resources.h"

namespace animtest {
namespace {

using namespace engine;

// Registers the animation and probe types before each test body runs, because names such as
// "AnimProbe.glow" are looked up among the registered types while a clip is parsed. Without this,
// valid clips would be rejected as naming no registered component type.
class AnimData : public ::testing::Test {
  protected:
    AnimData() { registerAnimTestTypes(); }
};

TEST_F(AnimData, CurvesSampleLinearlyOrInStepsAndHoldAtTheEnds) {
    AnimationClip clip = parseAnimationClip(Json::parse(R"({"curves": [
        {"property": "localPosition", "keys": [{"time": 0.5, "value": [0, 0]},
                                               {"time": 1.5, "value": [2, 4]}]},
        {"property": "AnimProbe.glow", "interpolation": "Step",
         "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]},
        {"property": "AnimProbe.label", "keys": [{"time": 0, "value": "a"}, {"time": 1, "value": "b"}]},
        {"property": "active", "keys": [{"time": 0, "value": true}, {"time": 1, "value": false}]},
        {"property": "AnimProbe.glow", "keys": [{"time": 0, "value": "#ff000080"}]}]})"),
                                            "c.clip.json");
    // The file gives no "duration", so the clip takes it from the latest key of all its curves:
    // 1.5 s, from the second key of the first curve. "loop" is absent too and defaults to false.
    EXPECT_FLOAT_EQ(clip.duration, 1.5f);
    EXPECT_FALSE(clip.loop);
    const auto& move = clip.curves[0];
    // Before the first key at 0.5 s the first value holds. At 1.0 s the time is halfway from 0.5
    // to 1.5, so [0, 0] to [2, 4] gives [1, 2]. Far past the last key, the last value holds.
    EXPECT_EQ(move.sample(0.0f), Json::parse("[0.0, 0.0]"));
    EXPECT_EQ(move.sample(1.0f), Json::parse("[1.0, 2.0]"));
    EXPECT_EQ(move.sample(9.0f), Json::parse("[2.0, 4.0]"));
    // A Step curve keeps the earlier value right up to the next key and changes exactly on it:
    // 0.99 s still gives 1, and 1.0 s gives 3.
    EXPECT_EQ(clip.curves[1].sample(0.99f), Json(1.0f));
    EXPECT_EQ(clip.curves[1].sample(1.0f), Json(3.0f));
    // Text and booleans have nothing in between, so they step even though these curves ask for no
    // "interpolation". Halfway between the keys the label is still "a".
    EXPECT_EQ(clip.curves[2].sample(0.5f), Json("a"));
    EXPECT_EQ(clip.curves[3].sample(1.2f), Json(false));
    // The hex string is read as a colour with four number channels, unlike the label keys, which
    // stay text.
    EXPECT_EQ(clip.curves[4].channels, 4);
}

TEST_F(AnimData, PropertyNamesResolveToTypesFieldsAndElements) {
    std::string error;
    // A name without a type prefix that belongs to the transform resolves to "Transform", and ".x"
    // becomes element 0.
    auto scaleX = parsePropertyPath("localScale.x", error);
    ASSERT_TRUE(scaleX);
    EXPECT_EQ(scaleX->typeName, "Transform");
    EXPECT_EQ(scaleX->element, 0);
    auto alpha = parsePropertyPath("AnimProbe.glow", error);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->fieldName, "glow");
    // An element of -1 means the path names the whole field, not one part of it.
    EXPECT_EQ(alpha->element, -1);
    // Rotation about z has a kind of its own instead of being an element of a vector field. The x
    // axis is refused further down for that reason: only z can be animated by this name.
    EXPECT_EQ(parsePropertyPath("localRotation.z", error)->kind, PropertyPath::Kind::RotationZ);
    EXPECT_FALSE(parsePropertyPath("AnimProbe.shine", error));
    // The message is read straight after the failing call, because the calls below are handed the
    // same string.
    EXPECT_NE(error.find("no settable field 'shine'"), std::string::npos);
    EXPECT_FALSE(parsePropertyPath("Nothing.color", error));
    EXPECT_FALSE(parsePropertyPath("localScale.q", error));
    EXPECT_FALSE(parsePropertyPath("localRotation.x", error));
}

struct BadFile {
    const char* json;
    // Looked up as a part of the error text, so a case can give the file name, the JSON place and
    // the reason, or leave the file name out.
    const char* message;
};

class BadClip : public AnimData, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadClip, IsRejectedNamingTheFileAndPlace) {
    try {
        parseAnimationClip(Json::parse(GetParam().json), "anim/bad.clip.json");
        // Reached only when the parser accepts the bad file. An exception of another type is not
        // caught here and fails the test as well, so the parser has to report through DataError.
        FAIL() << "parsed";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Each file breaks one rule, and the expected text pins the place as well as the reason. Places
// count from 0: with keys at times 1 and 0, it is the second key that is out of order, so the
// error names /curves/0/keys/1/time. An empty key list gets the same "expected an array" message
// as a value of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Files, BadClip,
    ::testing::Values(
        BadFile{R"({"curves": [{"property": "localScale", "keys": []}]})",
                "anim/bad.clip.json: /curves/0/keys: expected an array"},
        BadFile{R"({"curves": [{"property": "wings", "keys": [{"time": 0, "value": 1}]}]})",
                "/curves/0/property: 'wings' names no registered component type"},
        BadFile{R"({"curves": [{"property": "localScale", "keys": [{"time": 1, "value": 1},
                  {"time": 0, "value": 2}]}]})",
                "/curves/0/keys/1/time: keys must be in time order"},
        BadFile{R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 1]},
                  {"time": 1, "value": 2}]}]})",
                "/curves/0/keys/1/value: every key of a curve holds the same kind of value"},
        BadFile{R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
                "'active' takes true or false"},
        BadFile{
            R"({"curves": [{"property": "localScale.y", "keys": [{"time": 0, "value": [1, 2]}]}]})",
            "'localScale.y' takes single numbers"},
        BadFile{R"({"events": [{"time": 0.5}]})", "/events/0/function: expected an operation name"},
        BadFile{R"({"duration": 0})", "/duration: must be above zero"},
        BadFile{R"({"loops": true})", "/loops: unknown key"}));

// Stands in for the loader that the controller parser calls when a state names a clip file. It
// refuses every path, so these tests need no files on disk, and it puts the place it is given in
// front of its message, which lets a case check that the parser passes on both the file and the
// JSON place.
std::shared_ptr<const AnimationClip> noClip(const std::string& path, const std::string& where) {
    throw DataError(where + ": no clip '" + path + "'");
}

class BadController : public AnimData, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadController, IsRejectedNamingTheFileAndPlace) {
    try {
        // Clips written inside the controller are parsed without noClip. Only a state whose "clip"
        // is a path gets to it.
        parseAnimatorController(Json::parse(GetParam().json), "anim/bad.controller.json", noClip);
        FAIL() << "parsed";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Apart from the one fault, each file is complete enough for the parser to get as far as that
// fault. The transition to the missing state 'C' has an exit time, for instance, because without
// one it would also break the rule that a transition needs conditions or an exit time. A fault
// within an inline clip is reported under the controller's own path, as /states/0/clip/curves, so
// the author of the file can find it.
INSTANTIATE_TEST_SUITE_P(
    Files, BadController,
    ::testing::Values(
        BadFile{R"({"states": []})", "anim/bad.controller.json: /states: expected an array"},
        BadFile{R"({"states": [{"name": "A"}], "defaultState": "B"})",
                "/defaultState: no state 'B'"},
        BadFile{R"({"states": [{"name": "A", "clip": "anim/x.clip.json"}]})",
                "anim/bad.controller.json: /states/0/clip: no clip 'anim/x.clip.json'"},
        BadFile{R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: state 'A' twice"},
        BadFile{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C",
                  "hasExitTime": true}]})",
                "/transitions/0/to: no state 'C'"},
        BadFile{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
                "/transitions/0: a transition needs conditions or an exit time"},
        BadFile{R"({"parameters": [{"name": "Kick", "type": "Trigger"}], "states": [{"name": "A"}],
                  "transitions": [{"from": "A", "to": "A", "conditions": [
                  {"parameter": "Kick", "mode": "IfNot"}]}]})",
                "/transitions/0/conditions/0/mode: IfNot does not apply to parameter 'Kick'"},
        BadFile{
            R"({"parameters": [{"name": "Kick", "type": "Button"}], "states": [{"name": "A"}]})",
            "/parameters/0/type: expected Bool, Trigger, Float or Int"},
        BadFile{R"({"states": [{"name": "A", "clip": {"curves": 3}}]})",
                "anim/bad.controller.json: /states/0/clip/curves: expected an array"},
        BadFile{R"({"states": [{"name": "A", "decorative": "yes"}]})",
                "anim/bad.controller.json: /states/0/decorative: expected true or false"}));

TEST_F(AnimData, AnyStateTransitionsComeFirstAndInlineClipsLoad) {
    AnimatorController c = parseAnimatorController(Json::parse(R"({
        "parameters": [{"name": "Go", "type": "Bool", "default": true}],
        "states": [{"name": "A"}, {"name": "B", "clip": {"duration": 2, "loop": true}}],
        "defaultState": "B",
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]},
                        {"from": "Any", "to": "A", "conditions": [{"parameter": "Go", "mode": "IfNot"}]}]})"),
                                                   "c.controller.json", noClip);
    // The default state is kept as an index into the states: "B" is the second, so 1. Without
    // "defaultState" in the file, this test could not tell a looked-up name from a plain fallback
    // to the first state.
    EXPECT_EQ(c.defaultState, 1);
    // Parameters of every type share one float default, so a Bool that defaults to true is stored
    // as 1.0.
    EXPECT_EQ(c.parameters[0].defaultValue, 1.0f);
    ASSERT_EQ(c.transitions.size(), 2u);
    // The "Any" transition is written second in the file but has to come out first, so that it is
    // looked at ahead of the transitions of single states.
    EXPECT_EQ(c.transitions[0].from, AnimatorTransition::kAnyState);
    ASSERT_TRUE(c.states[1].clip);
    EXPECT_TRUE(c.states[1].clip->loop);
    // A state without a clip is allowed and holds a null pointer, so code that uses a state must
    // check it first.
    EXPECT_FALSE(c.states[0].clip);
}

TEST_F(AnimData, TheLibraryLoadsEachFileOnceAndSharesIt) {
    // The folder is built from the source directory given at compile time, so the test does not
    // depend on the directory it is run from.
    Resources resources({std::filesystem::path(ORBITKICK_SOURCE_DIR) / "tests/platform/anim/data"});
    AnimationLibrary library;
    auto first = library.controller(resources, "anim/kicker.controller.json");
    auto second = library.controller(resources, "anim/kicker.controller.json");
    // Compares the pointers, not the contents: the second request must return the very object that
    // the first one loaded.
    EXPECT_EQ(first, second);
    // A clip reached through a controller comes from the same cache as one asked for directly, so
    // both are one object.
    EXPECT_EQ(first->states[0].clip, library.clip(resources, "anim/kicker_idle.clip.json"));
    // A path that climbs out of the asset folder must end in a DataError.
    EXPECT_THROW(library.clip(resources, "../secrets.clip.json"), DataError);
}

}  // namespace
}  // namespace animtest
