/*
 * Turns pointer and key input into calls on one gun character. The pointer handlers mostly record
 * state in canFollow and evtData, and Update applies that state once per frame: it arms on its
 * first run, restocks targets, reads keys, then passes the pointer to the aim line. Firing is the
 * exception, as the release calls the player directly.
 */
#include "aiming/gun/gun_range_driver.h"

#include "aiming/gun/player_controler.h"
#include "level/enemy.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/components/camera.h"
#include "platform/ui/text.h"

void GunRangeDriver::Start() {
    if (crosshair) crosshair->SetActive(false);
}

void GunRangeDriver::arm() {
    // Set before the checks, so a missing player throws on the first frame and later frames just
    // return from Update.
    armed_ = true;
    if (!player) throw engine::NullReference("the gun range has no character to drive");
    if (spot) player->setPlayer(*spot, face);
    player->loadGun();
    loadCurrentBullet();
}

void GunRangeDriver::loadCurrentBullet() {
    if (bulletTypes.empty()) bulletTypes.push_back(StoreManagement::TargetType::Mercury);
    const auto count = static_cast<std::int32_t>(bulletTypes.size());
    // The second modulo brings negative indices back into range: with three types, -1 becomes 2
    // and 3 becomes 0. The list must not be empty here, hence the default entry above.
    bulletIndex = ((bulletIndex % count) + count) % count;
    player->loadBullet(bulletTypes[static_cast<std::size_t>(bulletIndex)]);
    if (bulletLabel) bulletLabel->text = "Bullet: " + loadedBulletName();
}

std::string GunRangeDriver::loadedBulletName() const {
    if (bulletTypes.empty()) return {};
    const auto count = static_cast<std::int32_t>(bulletTypes.size());
    const auto index = static_cast<std::size_t>(((bulletIndex % count) + count) % count);
    return std::string(StoreManagement::targetTypeName(bulletTypes[index]));
}

void GunRangeDriver::cycleBullet(std::int32_t step) {
    if (!player) return;
    bulletIndex += step;
    loadCurrentBullet();
}

void GunRangeDriver::OnPointerDown(engine::PointerEventData& eventData) {
    if (!player || !armed_) return;
    evtData = eventData.share();
    canFollow = true;
    if (crosshair) crosshair->SetActive(true);
}

void GunRangeDriver::OnPointerUp(engine::PointerEventData& eventData) {
    if (!player || !armed_) return;
    // The shot uses the aim eased by earlier Updates, so the release position itself does not
    // steer it.
    canFollow = false;
    if (crosshair) crosshair->SetActive(false);
    evtData = eventData.share();
    player->Fire();
}

void GunRangeDriver::restockTargets() {
    if (targets.empty()) return;
    // One active target is enough to stop the restock. Empty references are skipped in both loops.
    for (const engine::Ref<Enemy>& target : targets)
        if (target && target->gameObject().activeSelf()) return;
    for (const engine::Ref<Enemy>& target : targets)
        if (target) target->Activate();
}

void GunRangeDriver::Update() {
    // Armed once every Start has run, so the store has loaded the selected weapon by then.
    if (!armed_) arm();
    if (!player) return;
    restockTargets();
    if (auto* input = world().service<engine::Input>()) {
        if (input->GetKeyDown(engine::Key::Space) || input->GetKeyDown(engine::Key::Right))
            cycleBullet(1);
        else if (input->GetKeyDown(engine::Key::Left))
            cycleBullet(-1);
    }
    // After a release the record stays held, so the line stays hidden.
    if (evtData) player->DrawLine(canFollow, *evtData);
    if (canFollow && evtData && crosshair) {
        if (engine::Camera* camera = engine::Camera::main(world())) {
            engine::Vector3 finger =
                camera->ScreenToWorldPoint({evtData->position.x, evtData->position.y, 0.0f});
            engine::Transform& cross = crosshair->transform();
            // Only x and y follow the finger; the crosshair keeps its own depth.
            cross.setPosition({finger.x, finger.y, cross.position().z});
        }
    }
}
