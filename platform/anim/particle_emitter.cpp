/*
 * Keeps a list of particles that simulate() ages, moves and removes before it emits new ones, so a
 * newborn stays at its birth place until the next step. Play() restarts the cycle and fires the
 * burst, and births go through Emit(), which stops adding at maxParticles. Colour and size are
 * worked out from age on demand.
 */
#include "platform/anim/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace engine {

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    Random& random = world().random();
    const Vector2 origin = transform().position().xy();
    // At the cap the remaining births are dropped, not put off.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // spread is the full width: direction 90 and spread 60 give 60 to 120 degrees.
        float angle = (direction + random.rangeFloat(-0.5f, 0.5f) * spread) * kDegToRad;
        float s = random.rangeFloat(std::min(speed.x, speed.y), std::max(speed.x, speed.y));
        p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
        p.position = origin;
        if (shapeRadius > 0.0f) {
            // Uniform over the disc: the square root spreads births evenly out to the rim.
            float r = shapeRadius * std::sqrt(random.rangeFloat(0.0f, 1.0f));
            float a = random.rangeFloat(0.0f, 2.0f * kPi);
            p.position += Vector2{std::cos(a) * r, std::sin(a) * r};
        }
        // The floor keeps age / lifetime from dividing by zero in colorOf() and sizeOf().
        p.lifetime = std::max(0.01f, random.rangeFloat(std::min(lifetime.x, lifetime.y),
                                                       std::max(lifetime.x, lifetime.y)));
        p.startSize = random.rangeFloat(std::min(startSize.x, startSize.y),
                                        std::max(startSize.x, startSize.y));
        p.spinDegPerSec = random.rangeFloat(std::min(spin.x, spin.y), std::max(spin.x, spin.y));
        p.rotationDeg = p.spinDegPerSec != 0.0f ? random.rangeFloat(0.0f, 360.0f) : 0.0f;
        particles_.push_back(p);
    }
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    return Color::lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    return p.startSize * lerp(1.0f, endSizeScale, p.age / p.lifetime);
}

void ParticleEmitter::simulate(float dtSec) {
    for (Particle& p : particles_) {
        p.age += dtSec;
        p.velocity += gravity * dtSec;
        // Without the floor a large step would turn the particle round: drag 20 at 0.1 s gives a
        // factor of -1.
        p.velocity *= std::max(0.0f, 1.0f - drag * dtSec);
        p.position += p.velocity * dtSec;
        p.rotationDeg += p.spinDegPerSec * dtSec;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        cycleTime_ += dtSec;
        const float cycle = std::max(duration, 0.01f);
        // Steady emission for the part of this step inside the cycle.
        float inCycle = dtSec - std::max(0.0f, cycleTime_ - cycle);
        // With a cycle of 1 s, a 0.1 s step ending at 1.05 counts only 0.05 s. The fraction left
        // after whole births is carried: 2.5 emits 2 and keeps 0.5.
        rateCarry_ += std::max(0.0f, rateOverTime) * std::max(0.0f, inCycle);
        int steady = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(steady);
        Emit(steady);
        if (cycleTime_ >= cycle) {
            if (loop) {
                // Keeps the overshoot, so 1.05 becomes 0.05. A step longer than several cycles
                // still gives one burst.
                cycleTime_ = std::fmod(cycleTime_, cycle);
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    // An emitter that was never played and has no particles counts as finished too.
    if (destroyOnFinish && !isAlive()) world().Destroy(gameObject());
}

}  // namespace engine
