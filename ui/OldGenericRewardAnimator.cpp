// The reward animation: pooled icons and texts, the burst-and-fly timeline, and returning everything afterwards.
#include "ui/OldGenericRewardAnimator.h"

#include <algorithm>
#include <string>

#include "engine/content/FieldList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

using engine::Handle;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Plays reward animations on one shared animator that outlives scene loads. AnimateCurrency takes
// icons and a label from the pools, or spawns them, lists them as moving and builds a timeline of
// bursts, flights and callbacks. The timeline's closing callback returns everything to the pools
// before it reports the end. Clear forces running timelines to that end and collects whatever is
// still listed as moving.
void OldGenericRewardAnimator::EditorReferences::Fields(engine::FieldList<EditorReferences>& f) {
    f.Add("BaseItem", &EditorReferences::BaseItem);
    f.Add("CircleSize", &EditorReferences::CircleSize);
    f.Add("BaseText", &EditorReferences::BaseText);
    f.Add("DefaultLayer", &EditorReferences::DefaultLayer);
    f.Add("DefaultOrigin", &EditorReferences::DefaultOrigin);
}

// The gaps between icons shrink by 0.005 s each. With no delay, icons 0 to 3 start at 0.3, 0.4,
// 0.495 and 0.585 s; the gap reaches zero after icon 20, so later ones leave together with it at
// 1.35 s.
float OldGenericRewardAnimator::FlightStart(int i, float delay) {
    float start = delay + BurstDuration;
    for (int j = 0; j < i; ++j) start += std::max(0.0f, 0.1f - 0.005f * static_cast<float>(j));
    return start;
}

// Later icons fly faster: 0.7 s for icon 0, 0.5 s for icon 10, and the floor of 0.1 s from icon 30
// on.
float OldGenericRewardAnimator::FlightDuration(int i) { return std::max(0.1f, 0.7f - 0.02f * static_cast<float>(i)); }

// Looks in the world only when the remembered animator is gone, and returns null if there is no
// world or no animator in it.
OldGenericRewardAnimator* OldGenericRewardAnimator::Instance() {
    if (auto* a = _instance.Get()) return a;
    if (auto* world = engine::World::CurrentOrNull()) _instance = world->FindFirst<OldGenericRewardAnimator>(true);
    return _instance.Get();
}

void OldGenericRewardAnimator::OnCreate() {
    // Instance may already have found this very object before its creation call, so only a
    // different live animator makes this one a duplicate.
    if (auto* current = _instance.Get(); current && current != this) {
        world().Destroy(this);
        return;
    }
    _instance = this;
    world().KeepAcrossLoads(&sceneObject());
}

// Climbs from t itself to the nearest enabled canvas and returns that canvas's root. With none
// above, t comes back, so the result is null only for a null input.
engine::Transform* OldGenericRewardAnimator::FindRootCanvasTransform(engine::Transform* t) {
    if (!t) return nullptr;
    for (engine::Transform* up = t; up; up = up->parent())
        if (auto* c = up->sceneObject().GetComponent<engine::Canvas>(); c && c->enabled())
            return &c->rootCanvas()->transform();
    return t;
}

void OldGenericRewardAnimator::SetDefaultOrigin(Vector2 pos) {
    if (auto* o = references.DefaultOrigin.Get()) o->transform().SetPosition({pos.x, pos.y, 0});
}

// Pooled objects rest under the default layer, or under the animator itself when there is none.
engine::Transform* OldGenericRewardAnimator::Layer() {
    if (auto* layer = references.DefaultLayer.Get()) return &layer->transform();
    return &transform();
}

void OldGenericRewardAnimator::Park(engine::SceneObject& obj) {
    obj.transform().SetParent(Layer(), false);
    obj.SetActive(false);
}

// Takes the oldest usable pooled icon, else spawns a copy of the base. A pooled one is still
// inactive and keeps its old size, parent and picture, which AnimateCurrency sets anew. An empty
// item means there was no usable base.
OldGenericRewardAnimator::ImageAnimationItem OldGenericRewardAnimator::TakeIcon(RectTransform& origin) {
    ImageAnimationItem item;
    // Pooled icons whose objects went (with a scene they were shown over) are dropped here.
    while (!_readyItems.empty() && !item.Img) {
        item = _readyItems.front();
        _readyItems.pop_front();
        if (!item.Tr) item = {};
    }
    if (!item.Img) {
        engine::SceneObject* base = references.BaseItem.Get();
        if (!base) return {};
        engine::SceneObject* copy = world().Spawn(*base, &origin.transform());
        copy->transform().SetLocalScale({1, 1, 1});
        item.Img = copy->GetComponentInChildren<engine::Image>(true);
        item.Tr = copy->GetComponent<RectTransform>();
        if (!item.Img || !item.Tr) {
            engine::Log::Error("reward animator: the base icon needs a rect transform and an image");
            world().Destroy(copy);
            return {};
        }
    }
    return item;
}

OldGenericRewardAnimator::TextAnimatedItem OldGenericRewardAnimator::TakeText(RectTransform& origin) {
    TextAnimatedItem item;
    while (!_readyTexts.empty() && !item.Text) {
        item = _readyTexts.front();
        _readyTexts.pop_front();
        // Resetting the item keeps the loop going past a label whose transform is gone.
        if (!item.Tr) item = {};
    }
    if (!item.Text) {
        engine::SceneObject* base = references.BaseText.Get();
        if (!base) return {};
        engine::SceneObject* copy = world().Spawn(*base, &origin.transform());
        item.Text = copy->GetComponentInChildren<engine::Text>(true);
        item.Tr = copy->GetComponent<RectTransform>();
        if (!item.Text || !item.Tr) {
            engine::Log::Error("reward animator: the base text needs a rect transform and a text");
            world().Destroy(copy);
            return {};
        }
    }
    return item;
}

// qty is only the number shown in the label; steps is the number of icons. tickCallback runs once
// for each icon that lands, so with useCurrency off it does not run, while finalCallback comes in
// either case.
void OldGenericRewardAnimator::AnimateCurrency(int qty, int steps, RectTransform* origin, RectTransform* destination,
                                               bool useText, bool useCurrency, std::function<void()> tickCallback,
                                               Vector2 size, float delay, float circleSize,
                                               std::function<void()> finalCallback, engine::Transform* parent,
                                               std::shared_ptr<const engine::Sprite> icon) {
    // An animation with nothing to show still reports its end, at once, so a caller waiting for
    // finalCallback can go on.
    if (qty == 0 || steps <= 0) {
        if (finalCallback) finalCallback();
        return;
    }
    if (!origin) origin = references.DefaultOrigin.Get();
    if (!origin) {
        engine::Log::Error("reward animator: no origin and no default origin; nothing to show");
        if (finalCallback) finalCallback();
        return;
    }
    // This overwrites the authored radius, and the new value stays after the call.
    references.CircleSize = circleSize;
    engine::Transform* under = parent ? parent : FindRootCanvasTransform(&origin->transform());
    // A reused icon keeps the picture of its last animation unless it gets the base icon's back.
    std::shared_ptr<const engine::Sprite> picture = icon;
    if (!picture)
        if (auto* base = references.BaseItem.Get())
            if (auto* img = base->GetComponentInChildren<engine::Image>(true)) picture = img->sprite;

    // This list holds the icons of this call alone, while _movingItems mixes those of all running
    // animations; the closing callback needs the former to return only its own.
    std::vector<ImageAnimationItem> icons;
    if (useCurrency) {
        for (int i = 0; i < steps; ++i) {
            ImageAnimationItem item = TakeIcon(*origin);
            if (!item.Img) {
                engine::Log::Error("reward animator: no base icon to show the reward with");
                break;
            }
            icons.push_back(item);
            _movingItems.push_back(item);
            RectTransform* tr = item.Tr.Get();
            tr->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, size.x);
            tr->SetSizeWithCurrentAnchors(engine::Axis::Vertical, size.y);
            // Placing the icon as a child of the origin centres it there at scale 1. The second
            // SetParent keeps that world placement while moving it under the canvas.
            tr->transform().SetParent(&origin->transform(), false);
            tr->transform().SetLocalPosition({0, 0, 0});
            tr->transform().SetLocalScale({1, 1, 1});
            tr->transform().SetParent(under, true);
            item.Img->sprite = picture;
        }
    }
    TextAnimatedItem text;
    if (useText) {
        text = TakeText(*origin);
        if (text.Text) {
            engine::Transform& t = text.Tr->transform();
            t.SetParent(&origin->transform(), false);
            t.SetLocalScale({1, 1, 1});
            t.SetLocalPosition({0, 100, 0});
            text.Text->SetText("+ " + std::to_string(qty));
            // The label stays hidden until its start time, half a second after the delay.
            text.Tr->sceneObject().SetActive(false);
            _movingTexts.push_back(text);
            t.SetParent(under, true);
        } else {
            engine::Log::Error("reward animator: no base text to show the amount with");
        }
    }

    engine::Sequence seq = engine::CreateSequence(world());
    seq.SetTarget(this);
    _playingSequences.push_back(seq);
    // Lets the closing callback recognise its own timeline without keeping it alive.
    const std::weak_ptr<engine::detail::TweenNode> node = seq.node();

    if (text.Text) {
        const Handle<engine::Text> label = text.Text;
        const Handle<RectTransform> tr = text.Tr;
        const float start = delay + 0.5f;
        // Read after the label got its final parent, so the 200 units of rise are in that parent's
        // space.
        const float risenY = tr->transform().localPosition().y + 200.0f;
        // A reused label may still be faded out from its last run, so its alpha is restored as it
        // appears.
        seq.InsertCallback(start, [label] {
            if (auto* l = label.Get()) {
                l->sceneObject().SetActive(true);
                l->SetAlpha(1);
            }
        });
        seq.Insert(start, engine::DoFloat([tr] { return tr ? tr->transform().localPosition().y : 0.0f; },
                                          [tr](float y) {
                                              if (auto* r = tr.Get()) {
                                                  Vector3 p = r->transform().localPosition();
                                                  r->transform().SetLocalPosition({p.x, y, p.z});
                                              }
                                          },
                                          risenY, 1.0f, nullptr));
        // The fade lasts twice as long as the rise: with no delay the label appears at 0.5 s,
        // stops rising at 1.5 s and is gone at 2.5 s.
        seq.Insert(start, engine::DoFloat([label] { return label ? label->color.a : 0.0f; },
                                          [label](float a) {
                                              if (auto* l = label.Get()) l->SetAlpha(a);
                                          },
                                          0.0f, 2.0f, nullptr));
    }
    // Without icons or a label the timeline would be empty; the interval gives it a length of its
    // own before the end is reported.
    if (icons.empty()) seq.AppendInterval(1.0f);

    // Tweens reach the icons through handles and bind to nothing, so an icon that vanishes mid-flight (its scene
    // was unloaded) only stops moving: the timeline runs on and the final callback still comes.
    const Vector3 target = destination ? destination->transform().position() : origin->transform().position();
    // The landing point is read once, so icons fly to where the destination stood at the call,
    // even if it moves later.
    if (!destination) engine::Log::Warning("reward animator: no destination; the icons return to the origin");
    for (size_t i = 0; i < icons.size(); ++i) {
        const int index = static_cast<int>(i);
        const Handle<RectTransform> tr = icons[i].Tr;
        tr->sceneObject().SetActive(true);
        // Each icon bursts to a random point within CircleSize of its starting place.
        const Vector2 burst = tr->anchoredPosition() + engine::Random::insideUnitCircle() * references.CircleSize;
        seq.Insert(delay, engine::DoVector2([tr] { return tr ? tr->anchoredPosition() : Vector2{}; },
                                            [tr](Vector2 p) {
                                                if (auto* r = tr.Get()) r->SetAnchoredPosition(p);
                                            },
                                            burst, BurstDuration, nullptr)
                              .SetEase(engine::Ease::OutQuad));
        // No flight starts before delay + 0.3 s, when the bursts end, so an icon's two position
        // tweens do not overlap. Later icons wait at their burst point for their turn.
        const float start = FlightStart(index, delay);
        const float duration = FlightDuration(index);
        seq.Insert(start, engine::DoVector3([tr] { return tr ? tr->transform().position() : Vector3{}; },
                                            [tr](Vector3 p) {
                                                if (auto* r = tr.Get()) r->transform().SetPosition(p);
                                            },
                                            target, duration, nullptr)
                              .SetEase(engine::Ease::OutQuad));
        // With three icons and no delay the ticks come at 1.0, 1.08 and 1.155 s. The tick runs
        // even if its icon is gone, so a counter fed by it still gets its full number of steps.
        seq.InsertCallback(start + duration, [tr, tickCallback] {
            if (auto* r = tr.Get()) r->sceneObject().SetActive(false);
            if (tickCallback) tickCallback();
        });
    }

    const Handle<OldGenericRewardAnimator> self(this);
    // The lists are captured by value because the locals are gone by the time this runs.
    seq.AppendCallback([self, node, icons, text, finalCallback] {
        if (auto* a = self.Get()) {
            for (const ImageAnimationItem& item : icons) {
                // The entry is removed before the check below, so a vanished icon leaves the
                // moving list too but does not enter the pool.
                std::erase_if(a->_movingItems, [&](const ImageAnimationItem& m) { return m.Tr == item.Tr; });
                if (!item.Tr) continue;
                a->Park(item.Tr->sceneObject());
                a->_readyItems.push_back(item);
            }
            // Neither pointer ordering before the other means both share one owner, which holds
            // even once the node has expired.
            std::erase_if(a->_playingSequences, [&](const engine::Sequence& s) {
                return !s.node().owner_before(node) && !node.owner_before(s.node());
            });
            if (text.Tr) {
                std::erase_if(a->_movingTexts, [&](const TextAnimatedItem& m) { return m.Tr == text.Tr; });
                a->Park(text.Tr->sceneObject());
                a->_readyTexts.push_back(text);
            }
        }
        // Runs last and outside the animator check: the pools are already refilled if the callback
        // starts another animation, and the end is reported even when the animator is gone.
        if (finalCallback) finalCallback();
    });
}

// Also runs whenever the component is disabled.
void OldGenericRewardAnimator::Clear() {
    std::vector<engine::Sequence> playing;
    // Completing a timeline runs its closing callback, which erases from _playingSequences;
    // swapping the list out first keeps this loop's iterators valid.
    playing.swap(_playingSequences);
    for (engine::Sequence& s : playing)
        if (s.IsActive()) s.Complete();
    // Icons whose closing callback ran have already left this list, so only leftovers are pooled
    // here and none enters twice.
    for (ImageAnimationItem& item : _movingItems) {
        if (!item.Tr) continue;
        item.Tr->transform().SetLocalScale({1, 1, 1});
        // Lets go of the sprite; AnimateCurrency assigns a picture at each use.
        if (item.Img) item.Img->sprite = nullptr;
        Park(item.Tr->sceneObject());
        _readyItems.push_back(item);
    }
    _movingItems.clear();
    for (TextAnimatedItem& item : _movingTexts) {
        if (!item.Tr) continue;
        item.Tr->transform().SetLocalScale({1, 1, 1});
        Park(item.Tr->sceneObject());
        _readyTexts.push_back(item);
    }
    _movingTexts.clear();
}
