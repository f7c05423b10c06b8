/*
 * Fills the global type table with the decorative components, tying each name to a class and each
 * field name to a member. The render and UI types are registered first, then a single check
 * decides whether the rest is still to be added.
 */
#include "fx/decor/decor_registration.h"

#include "fx/decor/blinker.h"
#include "fx/decor/flag_changer.h"
#include "fx/decor/ping_pong_scale.h"
#include "fx/decor/random_color.h"
#include "fx/decor/rotate_around_object.h"
#include "fx/decor/scroll_background.h"
#include "fx/decor/splash_on_tap.h"
#include "fx/decor/splatter.h"
#include "fx/decor/timed_destroy.h"
#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/render/components/render_types.h"
#include "platform/ui/ui_types.h"

void registerFxDecorTypes() {
    // These two run before the check below, so every call repeats them, even when the decor types
    // are already there.
    engine::registerRenderTypes();
    engine::registerUiTypes();
    auto& registry = engine::TypeRegistry::global();
    // Splatter is the first type added below, so its presence stands for the whole set.
    if (registry.find<Splatter>()) return;

    using S = Splatter;
    registry.add<S>("Splatter")
        .field("sprites", &S::sprites)
        .field("randomColor", &S::randomColor)
        .field("splatColor", &S::splatColor)
        .field("spriteRenderer", &S::spriteRenderer)
        .method("ApplyStyle", &S::ApplyStyle);

    using B = Blinker;
    // Start overwrites myImage with the image on its own object, so a value set earlier through
    // this field does not last.
    registry.add<B>("Blinker")
        .field("myImage", &B::myImage)
        .field("normalColor", &B::normalColor)
        .field("readyColor", &B::readyColor)
        .field("changeTime", &B::changeTime);

    using P = PingPongScale;
    registry.add<P>("PingPongScale")
        .field("fromScale", &P::fromScale)
        .field("toScale", &P::toScale)
        .field("canRotate", &P::canRotate)
        .field("canScale", &P::canScale)
        .field("rotationSpeed", &P::rotationSpeed)
        .field("scaleSpeed", &P::scaleSpeed);

    using RC = RandomColor;
    registry.add<RC>("RandomColor")
        .field("spriteRenderer", &RC::spriteRenderer)
        .field("colors", &RC::colors)
        .field("invisibleProbability", &RC::invisibleProbability)
        .method("Generate", &RC::Generate);

    using R = RotateAroundObject;
    // rotateSelf decides which fields count: Offset is read only when it is on, target only when
    // it is off.
    registry.add<R>("RotateAroundObject")
        .field("target", &R::target)
        .field("speed", &R::speed)
        .field("rotateSelf", &R::rotateSelf)
        .field("Offset", &R::Offset);

    using SB = ScrollBackground;
    // Awake searches its own object only while renderer is empty, so one set before then is kept.
    registry.add<SB>("ScrollBackground")
        .field("speed", &SB::speed)
        .field("side", &SB::side)
        .field("renderer", &SB::renderer);

    registry.add<VisualEffect>("VisualEffect")
        .field("destructionTime", &VisualEffect::destructionTime);
    registry.add<destroyThisObject>("destroyThisObject")
        .field("timeToDestroy", &destroyThisObject::timeToDestroy);
    // The class has no members, so the name is all there is to register.
    registry.add<PEDestoryTimed>("PEDestoryTimed");

    registry.add<FlagChanger>("FlagChanger")
        .field("totalFlags", &FlagChanger::totalFlags)
        .field("flagContainer", &FlagChanger::flagContainer);

    registry.add<SplashOnTap>("SplashOnTap")
        .field("splatter", &SplashOnTap::splatter)
        .field("splatterLayer", &SplashOnTap::splatterLayer);
}
