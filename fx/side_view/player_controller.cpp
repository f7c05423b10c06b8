#include "fx/side_view/player_controller.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/components/collider2d.h"
#include "platform/physics/layers.h"

namespace {
constexpr float kMovingThreshold = 0.01f;
}  // namespace

void PlayerController::Start() {
    myBody.reset(GetComponent<engine::Rigidbody2D>());
}

void PlayerController::FixedUpdate() {
    auto* input = world().service<engine::Input>();
    if (!input || !myBody) return;
    float x = input->GetAxisRaw("Horizontal");
    moving = x > kMovingThreshold;
    myBody->setVelocity({x * speed, myBody->velocity().y});

    std::uint64_t frame = world().time().frameCount;
    bool pressed = jumpPending_ || (input->GetKeyDown(engine::Key::Space) && jumpFrame_ != frame);
    if (!pressed) return;
    jumpPending_ = false;
    jumpFrame_ = frame;
    // No ground test: a jump in the air replaces the fall the same way.
    myBody->setVelocity({myBody->velocity().x, 0.0f});
    myBody->setVelocity({myBody->velocity().x, jumpForce});
}

void PlayerController::Update() {
    // Frames outnumber physics steps: a press in a frame without a step jumps at the next one
    // instead of being lost.
    auto* input = world().service<engine::Input>();
    if (input && input->GetKeyDown(engine::Key::Space) && jumpFrame_ != world().time().frameCount)
        jumpPending_ = true;
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& surface = other.gameObject();
    if (!surface.CompareTag(engine::Tags::kSurface) || !moving) return;
    // At the surface object's own position, not the contact point.
    engine::spawnTemplate(world(), splatter, surface.transform().position());
}
