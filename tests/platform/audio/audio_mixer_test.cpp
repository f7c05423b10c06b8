/*
 * Checks a tree of mixer groups whose volumes are set in decibels and turned into linear gains. A
 * group's effective gain is its own gain times that of each ancestor up to Master, so a change
 * high in the tree reaches everything below it. Exposed parameters are named handles to a group's
 * volume: writing through the name or through the group id changes the same value. The fixture
 * builds a small tree for each test, and the tests then cover the gains, the parameters, change
 * notices and refused input.
 */
#include "platform/audio/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The game's own layout: music and effects under Master, effects split once more.
class MixerTree : public ::testing::Test {
  protected:
    // Master exists from the start, and parents must be added before their children:
    // "Master/Game/UI" would be refused if "Master/Game" were not there yet. Music gets no
    // parameter, which lets a later test use "MusicVolume" as an unknown name.
    void SetUp() override {
        game = *mixer.addGroup("Master/Game");
        music = *mixer.addGroup("Master/Music");
        ui = *mixer.addGroup("Master/Game/UI");
        ASSERT_TRUE(mixer.exposeParameter("MasterVolume", AudioMixer::master()));
        ASSERT_TRUE(mixer.exposeParameter("GameVolume", game));
    }
    AudioMixer mixer;
    MixerGroupId game, music, ui;
};

// -6.0206 dB is a gain of 0.5 and -20 dB is 0.1. Game under Master gives 0.5 * 0.1 = 0.05, and UI
// at another half gives 0.025.
TEST_F(MixerTree, GroupChainsMultiplyTheirGains) {
    EXPECT_FLOAT_EQ(mixer.chainGain(ui), 1.0f);
    mixer.setGroupVolume(AudioMixer::master(), -6.0206f);
    mixer.setGroupVolume(game, -20.0f);
    EXPECT_NEAR(mixer.chainGain(AudioMixer::master()), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer.chainGain(game), 0.05f, 1e-6f);
    EXPECT_NEAR(mixer.chainGain(music), 0.5f, 1e-5f);  // a sibling only feels Master
    mixer.setGroupVolume(ui, -6.0206f);
    EXPECT_NEAR(mixer.chainGain(ui), 0.025f, 1e-6f);
}

// -80 dB counts as true silence, not as a tiny gain, hence the exact comparison with 0. Even
// Game's boost of 10 dB, about 3.16 times, cannot lift it. Once Master is back at 0 dB that boost
// shows again, so the children's levels were kept.
TEST_F(MixerTree, SilentParentSilencesEveryChildWhateverTheirLevel) {
    mixer.setGroupVolume(game, 10.0f);
    ASSERT_TRUE(mixer.setFloat("MasterVolume", -80.0f));
    EXPECT_EQ(mixer.chainGain(ui), 0.0f);
    EXPECT_EQ(mixer.chainGain(music), 0.0f);
    ASSERT_TRUE(mixer.setFloat("MasterVolume", 0.0f));
    EXPECT_GT(mixer.chainGain(ui), 1.0f);
}

TEST_F(MixerTree, ExposedParametersSetAndReadTheirGroup) {
    ASSERT_TRUE(mixer.setFloat("GameVolume", -15.0f));
    // Starts at a value no group has, so a getFloat that returned true without writing would be
    // noticed.
    float value = 99.0f;
    ASSERT_TRUE(mixer.getFloat("GameVolume", value));
    EXPECT_EQ(value, -15.0f);
    EXPECT_EQ(mixer.groupVolume(game), -15.0f);
    EXPECT_NEAR(mixer.chainGain(ui), 0.1778279f, 1e-6f);
    ASSERT_TRUE(mixer.getFloat("MasterVolume", value));
    EXPECT_EQ(value, 0.0f);
    // Setting the group directly shows through its parameter too.
    mixer.setGroupVolume(game, -5.0f);
    ASSERT_TRUE(mixer.getFloat("GameVolume", value));
    EXPECT_EQ(value, -5.0f);
    // Names come back in the order they were exposed, not sorted.
    EXPECT_THAT(mixer.parameterNames(), ElementsAre("MasterVolume", "GameVolume"));
}

// A refused read must leave the caller's variable alone, so value stays 42 through two failed
// lookups. NaN and infinity are turned away before they can reach the group and spoil the gains of
// everything under it.
TEST_F(MixerTree, UnknownParameterOrBadValueIsRefusedAndChangesNothing) {
    float value = 42.0f;
    EXPECT_FALSE(mixer.setFloat("MusicVolume", -10.0f));
    EXPECT_FALSE(mixer.getFloat("MusicVolume", value));
    EXPECT_FALSE(mixer.getFloat("gamevolume", value));  // names are exact
    EXPECT_EQ(value, 42.0f);
    EXPECT_FALSE(mixer.setFloat("GameVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer.setFloat("GameVolume", std::numeric_limits<float>::infinity()));
    EXPECT_EQ(mixer.groupVolume(game), 0.0f);
}

TEST_F(MixerTree, EveryVolumeChangeTellsTheListener) {
    int calls = 0;
    mixer.setChangeListener([&] { ++calls; });
    mixer.setFloat("GameVolume", -5.0f);
    mixer.setGroupVolume(music, -3.0f);
    // A refused change is not announced, so three calls make two notices.
    mixer.setFloat("NoSuch", -3.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(MixerTree, GroupsAreFoundByPathWithTheirParents) {
    EXPECT_EQ(mixer.findGroup("Master/Game/UI"), ui);
    EXPECT_EQ(mixer.parent(ui), game);
    EXPECT_EQ(mixer.parent(AudioMixer::master()), std::nullopt);
    EXPECT_EQ(mixer.groupPath(ui), "Master/Game/UI");
    EXPECT_EQ(mixer.findGroup("Game"), std::nullopt);
    EXPECT_EQ(mixer.groupCount(), 4u);
}

// A path without a slash is told to go under Master, while one with a slash is told which parent
// is lacking. The count afterwards is still 4, Master included, so no failed call left a half-made
// group.
TEST_F(MixerTree, BadGroupPathsAndParametersAreRefusedWithTheReason) {
    const struct {
        const char* path;
        const char* why;
    } cases[] = {
        {"Master", "already exists"},
        {"Master/Game", "already exists"},
        {"Game", "under \"Master\""},
        {"Master/", "empty name"},
        {"Master/Sfx/Hits", "no parent group 'Master/Sfx'"},
        {"Other/Game", "no parent group 'Other'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto added = mixer.addGroup(c.path);
        ASSERT_FALSE(added);
        EXPECT_THAT(added.error(), HasSubstr(c.path));
        EXPECT_THAT(added.error(), HasSubstr(c.why));
    }
    EXPECT_EQ(mixer.groupCount(), 4u);
    auto twice = mixer.exposeParameter("GameVolume", music);
    ASSERT_FALSE(twice);
    EXPECT_THAT(twice.error(), HasSubstr("already exposed"));
    EXPECT_FALSE(mixer.exposeParameter("Lost", MixerGroupId{77}));
    EXPECT_FALSE(mixer.exposeParameter("", music));
}

}  // namespace
}  // namespace engine
