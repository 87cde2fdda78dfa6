// The emoji's pop, rise and fade.
#include "dining/Emoji.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

// Pops the canvas in and lifts the object three units over the duration, while two calls scheduled
// by name do the rest. With the default 2 seconds, the fade starts at 1 and ends at 2, just as
// DestroySelf runs. The registered names must match the Invoke strings.
Emoji::Emoji() {
    RegisterInvoke("FadeOut", &Emoji::FadeOut);
    RegisterInvoke("DestroySelf", &Emoji::DestroySelf);
}

void Emoji::OnStart() {
    if (engine::SceneObject* c = canvas.Get()) {
        // Set to zero first, so that the scale tween has something to grow from.
        c->transform().SetLocalScale(engine::Vector3{0, 0, 0});
        engine::DoScale(c->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    engine::DoMove(transform(), transform().position() + engine::Vector3::up() * 3.0f, duration);
    Invoke("FadeOut", duration * 0.5f);
    Invoke("DestroySelf", duration);
}

void Emoji::FadeOut() {
    engine::Image* image = emojiImage.Get();
    if (!image) return;
    engine::DoFade([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, 0.0f,
                   duration * 0.5f, image);
}

void Emoji::DestroySelf() { world().Destroy(&sceneObject()); }
