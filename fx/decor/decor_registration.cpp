#include "fx/decor/decor_registration.h"

#include "fx/decor/splatter.h"
#include "platform/core/reference_fields.h"
#include "platform/core/reflection.h"
#include "platform/render/components/render_types.h"

void registerFxDecorTypes() {
    engine::registerRenderTypes();
    auto& registry = engine::TypeRegistry::global();
    if (registry.find<Splatter>()) return;

    using S = Splatter;
    registry.add<S>("Splatter")
        .field("sprites", &S::sprites)
        .field("randomColor", &S::randomColor)
        .field("splatColor", &S::splatColor)
        .field("spriteRenderer", &S::spriteRenderer)
        .method("ApplyStyle", &S::ApplyStyle);
}
