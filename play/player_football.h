#pragma once
// The kicking player character: a planet rests at its foot; while a finger is held it eases its
// aim toward the finger and traces the guide line, a ray reflected off every surface it meets;
// on Fire it spawns the loaded ball and kicks it along the smoothed aim.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/layer_mask.h"
#include "platform/data/template_ref.h"
#include "platform/physics/components/raycast_hit2d.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/material.h"
#include "play/shooter_parts.h"

namespace engine {
class Animator;
class PointerEventData;
}  // namespace engine

/// The component on a player character template under "Players/".
class PlayerFootball : public engine::Component, public orbitkick::AimLine {
  public:
    /// Id of this costume.
    std::int32_t PlayerID = 0;
    /// The ball template loaded by `loadBall`; spawned at each kick.
    engine::TemplateRef currentSelectedBall;
    /// The spot at the foot where the loaded ball rests and shows its icon.
    engine::Ref<engine::GameObject> ballPlace;
    /// Where the kicked ball is spawned and the guide line starts (first child of `ballPlace`).
    engine::Ref<engine::GameObject> ballInstatiatePoint;
    /// The configured limit: `maxReflections` when the component was enabled.
    std::int32_t limtReflection = 0;
    /// The character's animator.
    engine::Ref<engine::Animator> playerAnim;
    /// Line colour when the first ray meets a target.
    engine::Color TargetColor = engine::Color::white();
    /// Line colour when the first ray meets an enemy.
    engine::Color EnemyColor = engine::Color::white();
    /// Line colour when the first ray meets anything else.
    engine::Color DefaultColor = engine::Color::white();
    /// Nothing plays it.
    engine::AudioClipRef ReloadSound;

    /// `PlayerID`.
    std::int32_t getPlayerID() const { return PlayerID; }
    /// Destroys the character's object (with its resting ball and guide line).
    void resetPlayer();
    /// Sets the animator bool "Ready" (the kick pose).
    void Ready(bool isReady);
    /// Spawns and kicks the ball, plays the kick sound.
    void Fire();
    /// The kick sound.
    void FireFx();
    /// Aims toward the pointer's current position and traces the guide line (once per frame).
    void DrawLine(bool canVisible, const engine::PointerEventData& eventData);
    /// The same with a pointer at screen pixels (`x`, `y`), for calls by name.
    void DrawLineAt(bool canVisible, float x, float y);
    /// Puts the named planet on the foot.
    void loadBall(std::string ItemType);
    /// Places the character on the level's spot `marker`, facing `face` ("Right" or "Left").
    void setPlayer(const engine::GameObject& marker, const std::string& face);
    /// The same with the marker named by its object path, for calls by name.
    void setPlayerAt(const std::string& markerPath, std::string face);

    /// Finds the line renderer and animator and records the configured reflection limit.
    void OnEnable() override;

  private:
    /// Aims and traces toward a pointer at screen pixels `pointer`.
    void aimAndTrace(bool canVisible, engine::Vector2 pointer);
    /// Traces one reflection from `origin` at `hit`.
    void ReflectFurther(engine::Vector2 origin, const engine::RaycastHit2D& hit);
    /// Sets "_EmissionColor" of `lineMaterial` (and of the line's own material when it has one).
    void setLineColor(engine::Color color);
};

/// The layers the guide line treats specially.
namespace orbitkick {
/// "Enemy" and "Target" as the tracing names them.
inline constexpr const char* kEnemyLayerName = "Enemy";
inline constexpr const char* kTargetLayerName = "Target";
}  // namespace orbitkick
