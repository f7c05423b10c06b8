#include "fx/decor/scroll_background.h"

#include "platform/core/world.h"
#include "platform/render/components/material.h"

void ScrollBackground::Awake() {
    if (!renderer) renderer.reset(GetComponent<engine::Renderer>());
}

void ScrollBackground::Update() {
    if (!renderer) return;
    float t = world().time().time();
    // material() is the renderer's own copy, so a shared material asset is left alone.
    renderer->material()->setMainTextureOffset(side * (t * speed));
}
