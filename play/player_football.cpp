/*
 * Eases an aim toward a pointer, traces the guide line along it and kicks a spawned ball the same
 * way. loadBall supplies the spawn point and the ball template that tracing and Fire rely on, so
 * it comes before a kick. lerpDir carries the aim from one trace to the next and on to Fire, while
 * Points, currentReflections and maxReflections are set anew as a line is traced.
 */
#include "play/player_football.h"

#include <algorithm>

#include "fx/game_settings.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/physics_system.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/sprite_renderer.h"
#include "platform/ui/pointer_event.h"
#include "play/football.h"
#include "play/hit_feedback.h"
#include "play/reflect_trace.h"

using engine::Vector2;
using engine::Vector3;

namespace {
Vector3 flat(Vector2 p) {
    return {p.x, p.y, 0.0f};
}
}  // namespace

void PlayerFootball::OnEnable() {
    Points.clear();
    lr.reset(ballInstatiatePoint ? ballInstatiatePoint->GetComponent<engine::LineRenderer>()
                                 : nullptr);
    playerAnim.reset(gameObject().GetComponentInChildren<engine::Animator>(true));
    if (lr) {
        // The configured dashes are remembered because the high-contrast look overwrites them on
        // the renderer; showLineKind puts them back from here.
        dashLength_ = lr->dashLength;
        gapLength_ = lr->gapLength;
    }
    canShow = false;
    // Tracing sets maxReflections to 0 on enemies and targets, so the configured limit is copied
    // while it is still intact.
    limtReflection = maxReflections;
}

void PlayerFootball::resetPlayer() {
    world().Destroy(gameObject());
}

void PlayerFootball::Ready(bool isReady) {
    playerAnim->SetBool("Ready", isReady);
}

void PlayerFootball::Fire() {
    // Missing template: no ball (the controller still counts the shot, as it would for a dud).
    if (!engine::templateExists(world(), currentSelectedBall.path))
        throw engine::NullReference("no ball template '" + currentSelectedBall.path + "'");
    engine::GameObject* ball = engine::spawnTemplate(world(), currentSelectedBall,
                                                     ballInstatiatePoint->transform().position());
    if (!ball) throw engine::NullReference("no ball template '" + currentSelectedBall.path + "'");
    football* kicked = ball->GetComponent<football>();
    if (!kicked) throw engine::NullReference("ball '" + ball->name() + "' has no football");
    // The kick follows the smoothed aim the guide line showed, not the raw finger direction.
    kicked->Kick(lerpDir.normalized());
    FireFx();
}

void PlayerFootball::FireFx() {
    // A quick second kick cuts off what this source is still playing instead of sounding over it.
    if (audioSource->isPlaying()) audioSource->Stop();
    audioSource->PlayOneShot(FireSound);
}

void PlayerFootball::DrawLine(bool canVisible, const engine::PointerEventData& eventData) {
    aimAndTrace(canVisible, eventData.position);
}

void PlayerFootball::DrawLineAt(bool canVisible, float x, float y) {
    aimAndTrace(canVisible, {x, y});
}

void PlayerFootball::aimAndTrace(bool canVisible, Vector2 pointer) {
    aimPoint = pointer;
    canShow = canVisible;
    if (lr) lr->setEnabled(canVisible);
    // Hiding the line leaves lerpDir as it was, so a kick after the line has gone still follows
    // the last aim shown.
    if (!canVisible) return;

    Vector3 finger =
        orbitkick::mainCamera(world()).ScreenToWorldPoint({aimPoint.x, aimPoint.y, 0.0f});
    Vector2 ball = ballPlace->transform().position().xy();
    AimDirection = finger.xy() - ball;
    // Mirrored for a character facing left: with the ball at (1, 1) and the finger at (3, 1),
    // AimDirection is (2, 0) and Armdirection is (-2, 0).
    Armdirection = revertAngle ? ball - finger.xy() : finger.xy() - ball;
    // The share of the remaining gap closed this frame: sensitivity 5 at 0.02 s closes a tenth of
    // it. The cap at 1 makes a long frame land on the finger rather than swing past it.
    float t = std::clamp(sensitivity * world().time().deltaTime, 0.0f, 1.0f);
    // The whole offset is eased, not just its angle, so a finger farther from the ball pulls the
    // direction round faster. It is normalised only where it is used.
    lerpDir = lerpDir + (AimDirection - lerpDir) * t;

    // Without a spawn point the aim still eases, but the line keeps its last points.
    if (!ballInstatiatePoint) return;
    startPoint = ballInstatiatePoint->transform().position().xy();
    Vector2 direction = lerpDir.normalized();

    engine::PhysicsSystem& physics = engine::physics2D(world());
    engine::RaycastHit2D hit = physics.Raycast(
        startPoint, direction, static_cast<float>(defaultRayDistance), CollideLayer.value);
    // Each trace starts from zero and an empty list; otherwise bounces of the previous frame would
    // count against the limit and their points would stay in the line.
    currentReflections = 0;
    Points.clear();
    Points.push_back(flat(startPoint));
    if (hit) {
        // Only the first ray decides the colour and how far the line may bounce.
        int layer = hit.collider->gameObject().layer();
        if (layer == engine::layerNumber(orbitkick::kEnemyLayerName)) {
            showLineKind(LineKind::Enemy);
            // Zero still allows one contact: the line reaches the enemy and one reflected ray is
            // cast. If that ray hits something, the count is already 1 and the trace ends at the
            // first contact; if it meets nothing, the free stretch is added.
            maxReflections = 0;
        } else if (layer == engine::layerNumber(orbitkick::kTargetLayerName)) {
            showLineKind(LineKind::Target);
            maxReflections = 0;
        } else {
            showLineKind(LineKind::Free);
            // Needed on every free hit, since an earlier frame on an enemy or target may have left
            // the limit at 0.
            maxReflections = limtReflection;
        }
        // Comes after the branches because it reads the maxReflections they have just set.
        ReflectFurther(startPoint, hit);
    } else {
        Points.push_back(flat(startPoint + direction * static_cast<float>(Infinity)));
    }
    if (lr) lr->SetPositions(Points);
}

void PlayerFootball::ReflectFurther(Vector2 origin, const engine::RaycastHit2D& hit) {
    // Bounces reach half the first ray (integer halving), the free end the whole of it.
    const orbitkick::BounceLengths lengths{static_cast<float>(defaultRayDistance / 2),
                                           static_cast<float>(defaultRayDistance)};
    // currentReflections and Points go in by reference, so the bounces are appended after the
    // start point that aimAndTrace has already stored.
    orbitkick::traceReflections(engine::physics2D(world()), CollideLayer.value, lengths,
                                maxReflections, currentReflections, Points, origin, hit);
}

namespace {
/// The colour-blind guide line: sky blue, yellow and vermilion differ in lightness (about 70, 90
/// and 50) as well as hue, and each has its own dashes, so none depends on telling red from green.
struct SafeLineLook {
    engine::Color color;
    float dashLength;
    float gapLength;
};
// A marker rather than a length: showLineKind swaps it for the configured dash or gap. The exact
// float comparison there holds because the value is only copied, never calculated.
constexpr float kUseOwnDashes = -1.0f;
SafeLineLook safeLook(PlayerFootball::LineKind kind) {
    switch (kind) {
        case PlayerFootball::LineKind::Target:
            // Long dashes, nearly solid: the shot is on.
            return {engine::Color::hex(0xf0e442), 0.6f, 0.1f};
        case PlayerFootball::LineKind::Enemy:
            // Short dots: danger.
            return {engine::Color::hex(0xd55e00), 0.1f, 0.16f};
        case PlayerFootball::LineKind::Free:
            break;
    }
    return {engine::Color::hex(0x56b4e9), kUseOwnDashes, kUseOwnDashes};
}
}  // namespace

// Both branches write colour and dashes in full, because the renderer keeps its last look and the
// setting or the kind may differ from the previous trace.
void PlayerFootball::showLineKind(LineKind kind) {
    if (!GameSettings::highContrastLineIn(world())) {
        switch (kind) {
            case LineKind::Enemy:
                setLineColor(EnemyColor);
                break;
            case LineKind::Target:
                setLineColor(TargetColor);
                break;
            case LineKind::Free:
                setLineColor(DefaultColor);
                break;
        }
        if (lr) {
            lr->dashLength = dashLength_;
            lr->gapLength = gapLength_;
        }
        return;
    }
    const SafeLineLook look = safeLook(kind);
    setLineColor(look.color);
    if (lr) {
        lr->dashLength = look.dashLength == kUseOwnDashes ? dashLength_ : look.dashLength;
        lr->gapLength = look.gapLength == kUseOwnDashes ? gapLength_ : look.gapLength;
    }
}

void PlayerFootball::setLineColor(engine::Color color) {
    lineMaterial->SetColor(engine::kEmissionColorProperty, color);
}

// Icon and template are both found by the name: "Mars" gives the sprite "Footballs/Mars/icon" and
// the template "Footballs/Mars/Mars". The first child of ballPlace becomes the spawn point. The
// template is only named here; Fire checks that it exists.
void PlayerFootball::loadBall(std::string ItemType) {
    engine::Transform* spot = ballPlace ? &ballPlace->transform() : nullptr;
    engine::Transform* first = spot ? spot->GetChild(0) : nullptr;
    ballInstatiatePoint.reset(first ? &first->gameObject() : nullptr);
    auto* icon = ballPlace->GetComponent<engine::SpriteRenderer>();
    if (!icon) throw engine::NullReference("ball spot '" + ballPlace->name() + "' shows no sprite");
    icon->sprite = engine::Sprite{"Footballs/" + ItemType + "/icon", {}, {}};
    startPoint = ballInstatiatePoint->transform().position().xy();
    currentSelectedBall = engine::TemplateRef{"Footballs/" + ItemType + "/" + ItemType};
}

void PlayerFootball::setPlayer(const engine::GameObject& marker, const std::string& face) {
    Vector3 spot = marker.transform().localPosition();
    Vector3 size = marker.transform().localScale();
    // Only x and y come from the marker. Depth is set to 0, the plane in which the guide line's
    // points lie, and the z scale to 1.
    transform().setPosition({spot.x, spot.y, 0.0f});
    transform().setLocalScale({size.x, size.y, 1.0f});
    // The match is exact, so any text other than "Right" turns the character left, and with it the
    // Armdirection worked out in aimAndTrace.
    revertAngle = face != "Right";
}

void PlayerFootball::setPlayerAt(const std::string& markerPath, std::string face) {
    engine::GameObject* marker = world().findPath(markerPath);
    // Thrown before anything is moved, so a wrong path leaves the character where it stood.
    if (!marker) throw engine::NullReference("no marker at '" + markerPath + "'");
    setPlayer(*marker, face);
}
