// The particle emitter: bursts, steady emission, lifetimes, motion, colour over life, limits,
// destroying itself when done, and drawing.

#include <gtest/gtest.h>

#include "../render/pixel_test_util.h"
#include "anim_test_support.h"
#include "platform/anim/particle_emitter.h"
#include "platform/render/renderer2d.h"

namespace animtest {
namespace {

using namespace engine;

class Particles : public AnimTest {
  protected:
    // Sets the fields between beginBuild and finishBuild, so that an emitter that plays on Awake
    // already sees them. Speed and lifetime have equal lower and upper bounds, which takes the
    // chance out of them and lets the tests expect exact numbers.
    ParticleEmitter& emitter(bool playOnAwake = false) {
        GameObject& go = world.CreateGameObject("Hit");
        go.transform().setPosition({1, 2, 0});
        world.beginBuild();
        auto& e = go.AddComponent<ParticleEmitter>();
        e.playOnAwake = playOnAwake;
        e.burstCount = 20;
        e.lifetime = {0.5f, 0.5f};
        e.speed = {2, 2};
        world.finishBuild({&go});
        return e;
    }
};

TEST_F(Particles, ABurstFliesOutAtItsSpeedAndDiesAtItsLifetime) {
    ParticleEmitter& e = emitter(true);
    // No frame has run yet: the burst is emitted as soon as the emitter wakes.
    ASSERT_EQ(e.particles().size(), 20u);
    frames(15);
    // After 15 frames, 0.25 s, each particle is 2 * 0.25 = 0.5 units from the emitter at (1, 2),
    // whatever direction it took.
    for (const Particle& p : e.particles())
        EXPECT_NEAR(Vector2::distance(p.position, {1, 2}), 2.0f * 0.25f, 1e-3f);
    EXPECT_TRUE(e.isPlaying());  // still inside its one-second cycle
    // 31 frames in all are about 0.517 s, just past the lifetime of 0.5 s.
    frames(16);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(Particles, SteadyEmissionFollowsTheRateOverACycle) {
    ParticleEmitter& e = emitter();
    e.burstCount = 0;
    e.rateOverTime = 30.0f;
    e.lifetime = {5, 5};
    e.duration = 1.0f;
    e.Play();
    frames(30);
    // Half a second at 30 per second gives 15. The slack of one allows for rounding at the frame
    // edges.
    EXPECT_NEAR(static_cast<float>(e.particles().size()), 15.0f, 1.0f);
    frames(60);
    // 1.5 s have passed, but emission ended with the cycle at 1 s, so there are 30 and not 45.
    // With a lifetime of 5 s none has died yet, which is why the emitter is alive though no longer
    // playing.
    EXPECT_NEAR(static_cast<float>(e.particles().size()), 30.0f, 1.0f);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_TRUE(e.isAlive());
}

TEST_F(Particles, ALoopingEmitterBurstsEveryCycleUntilStopped) {
    ParticleEmitter& e = emitter();
    e.loop = true;
    e.duration = 0.25f;
    e.burstCount = 3;
    e.lifetime = {10, 10};
    e.Play();
    frames(60);
    EXPECT_EQ(e.particles().size(), 15u);  // at 0, 0.25, 0.5, 0.75 and 1.0 s
    e.Stop();
    frames(60);
    // Stop ends the bursts but leaves living particles alone. At 2 s, none has reached its
    // lifetime of 10 s.
    EXPECT_EQ(e.particles().size(), 15u);
}

TEST_F(Particles, GravityDragAndTheLimit) {
    ParticleEmitter& e = emitter();
    e.maxParticles = 5;
    e.speed = {0, 0};
    e.gravity = {0, -10};
    e.Play();
    // The burst of 20 is cut to the limit of 5, and Play emits it at once, before any frame.
    EXPECT_EQ(e.particles().size(), 5u);
    frames(6);
    EXPECT_LT(e.particles()[0].position.y, 2.0f);
    // Six frames are 0.1 s, and -10 * 0.1 = -1.
    EXPECT_NEAR(e.particles()[0].velocity.y, -1.0f, 1e-3f);
}

TEST_F(Particles, ColourAndSizeChangeOverLife) {
    ParticleEmitter& e = emitter();
    e.startColor = {1, 0, 0, 1};
    e.endColor = {0, 0, 1, 0};
    e.startSize = {0.4f, 0.4f};
    e.endSizeScale = 0.5f;
    e.lifetime = {1, 1};
    e.Play();
    frames(30);
    // Halfway through its life of 1 s the particle is halfway between the colours, so red and
    // alpha are both 0.5. Its size scale is halfway from 1 to 0.5, and 0.4 * 0.75 = 0.3.
    const Particle& p = e.particles().front();
    Color c = e.colorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(e.sizeOf(p), 0.3f, 0.01f);
}

TEST_F(Particles, AnEmitterThatDestroysItselfGoesWhenTheLastParticleDies) {
    ParticleEmitter& e = emitter();
    e.destroyOnFinish = true;
    e.duration = 0.1f;
    // The reference turns false when the object is destroyed, so the end can be checked without
    // touching the emitter, which is gone by then.
    Ref<GameObject> go(e.gameObject());
    e.Play();
    // At 0.33 s the cycle of 0.1 s is over, but the particles live for 0.5 s and keep the object.
    // At 0.83 s they are all dead.
    frames(20);
    EXPECT_TRUE(go);
    frames(30);
    EXPECT_FALSE(go);
}

TEST_F(Particles, DrawsDotsInWorldSpace) {
    ParticleEmitter& e = emitter();
    // Without speed, all the dots stay on the emitter's position, so the pixel to check is known.
    e.speed = {0, 0};
    e.startSize = {1, 1};
    e.endSizeScale = 1.0f;
    e.startColor = e.endColor = {1, 0.5f, 0, 1};
    e.Play();
    VideoDef def;
    def.backend = VideoBackend::Headless;
    auto video = Video::create(def);
    ASSERT_TRUE(video);
    Renderer2D renderer(**video);
    Camera2D camera;
    renderer.beginFrame(camera, Color::black());
    animation->drawParticles(renderer);
    renderer.endFrame();
    auto image = (*video)->readPixels();
    ASSERT_TRUE(image);
    // World (1, 2) with 80 px per unit from the centre of a 1280 x 720 view.
    EXPECT_PIXEL_NEAR(*image, 640 + 80, 360 - 160, (Rgba8{255, 128, 0, 255}));
    // The world origin is outside the dot, which is 1 unit wide around (1, 2), so the background
    // shows.
    EXPECT_PIXEL_NEAR(*image, 640, 360, (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace animtest
