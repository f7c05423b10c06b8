#pragma once
// What the two gun characters share: a gun on a turning arm and the reflecting aim line. While a
// finger is held the arm turns toward it (away from it when the character faces left), the aim
// eases toward the finger, and the line runs from the muzzle along the eased aim, bouncing off
// everything in its layers at full ray length, with no colour of its own. Fire spawns the loaded
// bullet at the muzzle; the derived character launches it.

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
class PointerEventData;
}

namespace orbitkick {

/// Spherical interpolation from `from` to `to` by `t` clamped to [0, 1], the short way round.
engine::Quaternion slerpRotation(engine::Quaternion from, engine::Quaternion to, float t);

/// The base of `PlayerControler` and `Tavrin::Player`; not a scene type of its own.
class GunShooter : public engine::Component, public orbitkick::AimLine {
  public:
    /// The gun model spawned by the last `loadGun`.
    engine::Ref<engine::GameObject> currentSelectedWeapon;
    /// The bullet template `Fire` spawns copies of.
    engine::TemplateRef currentSelectedBullet;
    /// Pivot of the arm; carries the aim line's renderer and turns toward the aim.
    engine::Ref<engine::GameObject> armPlayer;
    /// Parent under which the gun model is spawned.
    engine::Ref<engine::GameObject> weaponPoint;
    /// The gun's muzzle: start of the line and spawn point of bullets; none until `loadGun`.
    engine::Ref<engine::GameObject> gunMuzzle;
    /// The line renderer's materials as taken when enabled; element 0 is the line's look.
    std::vector<engine::MaterialRef> mats;

    /// Shows or hides the line; when shown, turns the arm, eases the aim and rebuilds the line.
    void DrawLine(bool canVisible, const engine::PointerEventData& eventData);
    /// The same with a pointer at screen pixels (`x`, `y`), for calls by name.
    void DrawLineAt(bool canVisible, float x, float y);
    /// Cuts what `audioSource` plays and plays `FireSound` once on it.
    void FireFx();

    /// Fresh points, the line renderer and its materials from the arm, no muzzle, line hidden.
    void OnEnable() override;

  protected:
    /// Spawns the gun template at `path` under `weaponPoint` (keeping its local placement),
    /// takes its second child as the muzzle and the start point from it.
    void spawnGun(const std::string& path);
    /// `currentSelectedBullet` <- the template at `path`; element 0 of `mats` <- `material`,
    /// and the line renderer's own materials <- `mats`.
    void takeBullet(const std::string& path, engine::MaterialRef material);
    /// A copy of the loaded bullet at the muzzle with no rotation; throws when nothing is loaded.
    engine::GameObject& spawnBulletCopy();

  private:
    /// Aims and traces toward a pointer at screen pixels `pointer`.
    void aimAndTrace(bool canVisible, engine::Vector2 pointer);
    /// One bounce at `hit` of a ray that came from `origin`.
    void ReflectFurther(engine::Vector2 origin, const engine::RaycastHit2D& hit);
};

}  // namespace orbitkick
