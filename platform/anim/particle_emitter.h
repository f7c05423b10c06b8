#pragma once
// A small particle emitter for hits and explosions: a burst when it starts (and at the start of
// each loop) plus a steady rate, particles flying out in a cone with a random speed, size and
// lifetime, pulled by gravity, slowed by drag, and fading from a start to an end colour and size.
// Particles live in world space (they stay where they were emitted when the emitter moves).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

/// One particle, in world units.
struct Particle {
    /// Where it is and how fast it goes (units, units per second).
    Vector2 position;
    Vector2 velocity;
    /// Seconds lived, seconds to live, and its size at birth (units).
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.1f;
    /// Degrees, and degrees per second.
    float rotationDeg = 0.0f;
    float spinDegPerSec = 0.0f;
};

/// Emits and moves particles; the animation system steps it and draws it.
class ParticleEmitter : public Component {
  public:
    /// Start emitting when the object is first shown.
    bool playOnAwake = true;
    /// Seconds of one emission cycle; with `loop` the cycle repeats until Stop.
    float duration = 1.0f;
    bool loop = false;
    /// Particles at the start of each cycle, and per second during it.
    int burstCount = 12;
    float rateOverTime = 0.0f;
    /// Random ranges (x = least, y = most): lifetime in seconds, speed in units per second,
    /// size at birth in units, spin in degrees per second.
    Vector2 lifetime{0.5f, 1.0f};
    Vector2 speed{1.0f, 3.0f};
    Vector2 startSize{0.1f, 0.2f};
    Vector2 spin{0.0f, 0.0f};
    /// Size at the end of life as a fraction of the birth size.
    float endSizeScale = 0.0f;
    /// Colour at birth and at death, blended over the life.
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0.0f);
    /// Centre of the emission cone (degrees, 0 = right, 90 = up) and its full width.
    float direction = 90.0f;
    float spread = 360.0f;
    /// Births spread over a disc of this radius around the object.
    float shapeRadius = 0.0f;
    /// Acceleration (units per second squared) and drag (fraction of speed lost per second).
    Vector2 gravity{0.0f, 0.0f};
    float drag = 0.0f;
    /// Texture resource path; "" draws round dots.
    std::string texture;
    /// At most this many particles at once.
    int maxParticles = 200;
    /// Emitters draw in rising order.
    int sortingOrder = 0;
    /// Destroy the object once emission is over and the last particle died.
    bool destroyOnFinish = false;

    /// Starts a new cycle now (with its burst).
    void Play();
    /// Stops emitting; living particles carry on.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Emission is running.
    bool isPlaying() const { return playing_; }
    /// Emitting, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    /// The living particles (for drawing).
    const std::vector<Particle>& particles() const { return particles_; }
    /// A particle's colour and size now.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    /// Moves particles on and emits (called by the animation system).
    void simulate(float dtSec);

    void Awake() override;

  private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
