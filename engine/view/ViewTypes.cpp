// Content registration of the view module: component fields with their defaults, and asset kinds.
#include "engine/view/ViewTypes.h"

#include "engine/content/Assets.h"
#include "engine/content/FieldList.h"
#include "engine/view/Animator.h"
#include "engine/view/AnimatorController.h"
#include "engine/view/AssetCodec.h"
#include "engine/view/AudioClip.h"
#include "engine/view/AudioSource.h"
#include "engine/view/Camera.h"
#include "engine/view/Font.h"
#include "engine/view/Material.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/SkinnedBody.h"
#include "engine/view/Sprite.h"
#include "engine/view/Texture.h"

namespace engine {

namespace {

using nlohmann::json;

// Tells the content loader which keys each view asset kind and component accepts and which C++
// member each key fills. RegisterViewTypes is the entry point: it hands every kind and component a
// callback that fills a FieldList. Fields of a plain type use the default codec, while maps, asset
// references and material slots name a codec explicitly. The small codecs ahead of it turn JSON
// into those members and report failure by returning false with the error text set. The Fields
// functions do the same listing for structs nested inside assets and components, such as animator
// layers and envelopes.
struct FloatMapCodec {
    std::string Expected() const { return "an object of numbers"; }
    bool Load(std::map<std::string, float, std::less<>>& out, const json& j, LoadContext& ctx, std::string& error) const {
        if (!j.is_object()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        // Entries collect in a local map and are moved out only when all have loaded, so a bad
        // value leaves the target as it was. Success replaces the target whole instead of merging
        // with its old entries, and an empty object gives an empty map.
        std::map<std::string, float, std::less<>> m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            float v = 0;
            if (!FieldCodec<float>{}.Load(v, it.value(), ctx, error)) {
                // The value codec knows nothing of the key it was loaded under, so the key is
                // added to the error's location here; without it the message would not say which
                // entry failed.
                ctx.PrefixErrorPointer(PointerSegment(it.key()));
                return false;
            }
            m[it.key()] = v;
        }
        out = std::move(m);
        return true;
    }
};

// Same all-or-nothing load as FloatMapCodec, for text values. Only real JSON strings pass: a
// number or null is refused rather than converted.
struct StringMapCodec {
    std::string Expected() const { return "an object of strings"; }
    bool Load(std::map<std::string, std::string, std::less<>>& out, const json& j, LoadContext&,
              std::string& error) const {
        if (!j.is_object()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        std::map<std::string, std::string, std::less<>> m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it->is_string()) {
                // Here the key goes into the message itself, so this codec needs no context: for
                // {"Hips": 3} the text begins with "Hips": and then says a string was expected.
                error = "\"" + it.key() + "\": " + ExpectedGot("a string", it.value());
                return false;
            }
            m[it.key()] = it->get<std::string>();
        }
        out = std::move(m);
        return true;
    }
};

// A material slot: the name of a Material asset (copied), or the material written out.
struct MaterialSlotCodec {
    std::string Expected() const { return "the name of a Material, or " + FieldCodec<Material>{}.Expected(); }
    bool Load(Material& out, const json& j, LoadContext& ctx, std::string& error) const {
        // The JSON type alone picks the form: a string is always taken as an asset name, and
        // anything else goes to the Material codec, which also words the error when it does not
        // fit.
        if (j.is_string()) {
            std::shared_ptr<const Material> m;
            if (!AssetPtrCodec<const Material>{}.Load(m, j, ctx, error)) return false;
            // The slot gets its own copy of the Material, so changing the slot's colour on one
            // renderer leaves the named asset, and other renderers using it, unchanged.
            out = *m;
            return true;
        }
        return FieldCodec<Material>{}.Load(out, j, ctx, error);
    }
};

// The strings are what content files spell, so renaming one breaks content that uses it. A new
// PrimitiveMesh value needs a row here before content can select it.
const EnumNames<PrimitiveMesh> kMeshNames = {{"Box", PrimitiveMesh::Box},           {"Cylinder", PrimitiveMesh::Cylinder},
                                             {"Sphere", PrimitiveMesh::Sphere},     {"Capsule", PrimitiveMesh::Capsule},
                                             {"Cone", PrimitiveMesh::Cone},         {"Plane", PrimitiveMesh::Plane}};

// Lists the fields that MeshRenderer and SkinnedBody share. It is a template because each
// component has its own FieldList type, while the members belong to Renderer; R must therefore
// derive from Renderer. A field added here reaches both components.
template <class R>
void RendererFields(FieldList<R>& f) {
    // The slot codec applies to each element separately, so one list can mix asset names with
    // materials written out in place.
    f.Add("materials", &Renderer::materials, VectorCodec<Material, MaterialSlotCodec>{});
    f.Add("castBlobShadow", &Renderer::castBlobShadow);
}

}  // namespace

// ---- plain structs inside assets and components

void AnimatorParameter::Fields(FieldList<AnimatorParameter>& f) {
    f.Add("name", &AnimatorParameter::name);
    f.AddEnum("type", &AnimatorParameter::type,
              {{"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int},
               {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    // All three defaults are listed whatever the type is; nothing in this list ties a default to
    // its matching type.
    f.Add("defaultFloat", &AnimatorParameter::defaultFloat);
    f.Add("defaultInt", &AnimatorParameter::defaultInt);
    f.Add("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Fields(FieldList<AnimatorCondition>& f) {
    f.Add("parameter", &AnimatorCondition::parameter);
    f.AddEnum("mode", &AnimatorCondition::mode,
              {{"If", ConditionMode::If}, {"IfNot", ConditionMode::IfNot}, {"Greater", ConditionMode::Greater},
               {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}});
    f.Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Fields(FieldList<AnimatorTransition>& f) {
    f.Add("from", &AnimatorTransition::from);
    f.Add("to", &AnimatorTransition::to);
    // Conditions are nested structs, described by AnimatorCondition::Fields, so a new condition
    // key is added there and not here.
    f.Add("conditions", &AnimatorTransition::conditions);
    f.Add("hasExitTime", &AnimatorTransition::hasExitTime);
    f.Add("exitTime", &AnimatorTransition::exitTime);
    f.Add("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Fields(FieldList<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name);
    f.Add("length", &AnimatorState::length);
    f.Add("speed", &AnimatorState::speed);
    f.Add("loop", &AnimatorState::loop);
}

void AnimatorLayer::Fields(FieldList<AnimatorLayer>& f) {
    f.Add("name", &AnimatorLayer::name);
    f.Add("defaultWeight", &AnimatorLayer::defaultWeight);
    f.Add("defaultState", &AnimatorLayer::defaultState);
    // States and transitions belong to their layer, so each layer of a controller carries its own
    // set.
    f.Add("states", &AnimatorLayer::states);
    f.Add("transitions", &AnimatorLayer::transitions);
}

void BlendShape::Fields(FieldList<BlendShape>& f) {
    f.Add("name", &BlendShape::name);
    f.Add("weight", &BlendShape::weight);
    f.Add("part", &BlendShape::part);
    f.Add("scale", &BlendShape::scale);
}

void Envelope::Fields(FieldList<Envelope>& f) {
    f.Add("attack", &Envelope::attack);
    f.Add("decay", &Envelope::decay);
    f.Add("sustain", &Envelope::sustain);
    f.Add("release", &Envelope::release);
}

// Also called by the Material asset kind in RegisterViewTypes, so a key added here becomes
// available to named Material assets too.
void Material::Fields(FieldList<Material>& f) {
    f.Add("name", &Material::name);
    f.Add("color", &Material::color);
    f.Add("texture", &Material::texture);
    // The map takes keys of any name, so a new numeric setting needs no registration here, and a
    // misspelt one is not caught by this codec.
    f.Add("floats", &Material::floats, FloatMapCodec{});
}

void RegisterViewTypes() {
    // ---- asset kinds
    Assets::RegisterKind<Texture>("Texture", [](FieldList<Texture>& f) {
        // Only the file and its dimensions are authored. rendererId is left out because it belongs
        // to the renderer, which fills it in at run time.
        f.Add("file", &Texture::file);
        f.Add("width", &Texture::width);
        f.Add("height", &Texture::height);
    });
    Assets::RegisterKind<Sprite>("Sprite", [](FieldList<Sprite>& f) {
        // Refers to a Texture asset. While the pointer stays null the sprite is drawn from the
        // shape, colours and glyph listed below.
        f.Add("texture", &Sprite::texture, AssetPtrCodec<Texture>{});
        // In fractions of the texture with v growing downwards: 0, 0, 0.5, 0.5 is the top-left
        // quarter, which in a 256 by 256 image is the first 128 columns of the top 128 rows.
        f.Add("uv", &Sprite::uv);
        f.Add("size", &Sprite::size);
        f.AddEnum("shape", &Sprite::shape,
                  {{"Rectangle", SpriteShape::Rectangle}, {"RoundedRectangle", SpriteShape::RoundedRectangle},
                   {"Circle", SpriteShape::Circle}, {"Ring", SpriteShape::Ring}, {"None", SpriteShape::None}});
        f.Add("color", &Sprite::color);
        f.Add("glyph", &Sprite::glyph);
        f.Add("glyphColor", &Sprite::glyphColor);
    });
    Assets::RegisterKind<Material>("Material", [](FieldList<Material>& f) { Material::Fields(f); });
    Assets::RegisterKind<Font>("Font", [](FieldList<Font>& f) {
        f.Add("family", &Font::family);
        f.Add("bold", &Font::bold);
    });
    Assets::RegisterKind<AudioClip>("AudioClip", [](FieldList<AudioClip>& f) {
        // Both an audio file and the waveform settings below can be authored; this list does not
        // make one exclude the other.
        f.Add("file", &AudioClip::file);
        f.Add("length", &AudioClip::length);
        f.AddEnum("waveform", &AudioClip::waveform,
                  {{"Sine", Waveform::Sine}, {"Square", Waveform::Square}, {"Triangle", Waveform::Triangle},
                   {"Sawtooth", Waveform::Sawtooth}, {"Noise", Waveform::Noise}});
        f.Add("frequency", &AudioClip::frequency);
        f.Add("frequencyEnd", &AudioClip::frequencyEnd);
        f.Add("gain", &AudioClip::gain);
        f.Add("envelope", &AudioClip::envelope);
        f.Add("notes", &AudioClip::notes);
    });
    Assets::RegisterKind<AnimatorController>("AnimatorController", [](FieldList<AnimatorController>& f) {
        f.Add("parameters", &AnimatorController::parameters);
        f.Add("layers", &AnimatorController::layers);
    });

    // ---- components
    RegisterComponent<Camera>("Camera", [](FieldList<Camera>& f) {
        // Camera::targetTexture has no entry in this list, so it cannot be set from content
        // through it; RenderTexture is likewise not among the asset kinds.
        f.Add("orthographic", &Camera::orthographic);
        f.Add("fieldOfView", &Camera::fieldOfView);
        f.Add("orthographicSize", &Camera::orthographicSize);
        f.Add("nearClipPlane", &Camera::nearClipPlane);
        f.Add("farClipPlane", &Camera::farClipPlane);
        f.Add("depth", &Camera::depth);
        f.Add("backgroundColor", &Camera::backgroundColor);
        f.Add("cullingMask", &Camera::cullingMask);
    });
    RegisterComponent<MeshRenderer>("MeshRenderer", [](FieldList<MeshRenderer>& f) {
        f.AddEnum("mesh", &MeshRenderer::mesh, kMeshNames);
        RendererFields(f);
    });
    RegisterComponent<SkinnedBody>("SkinnedBody", [](FieldList<SkinnedBody>& f) {
        RendererFields(f);
        // Needs its own codec because the value is a free-form object of strings, not a struct
        // with fixed keys.
        f.Add("boneNames", &SkinnedBody::boneNames, StringMapCodec{});
        f.Add("blendShapes", &SkinnedBody::blendShapes);
    });
    RegisterComponent<Animator>("Animator", [](FieldList<Animator>& f) {
        // The controller is held as const, so an Animator cannot change it through this pointer;
        // anything that varies while playing has to live in the Animator.
        f.Add("controller", &Animator::controller_, AssetPtrCodec<const AnimatorController>{});
        f.Add("speed", &Animator::speed);
        // ViewSystem::AfterRoutines reads this every frame: UnscaledTime advances the animator by
        // unscaledDeltaTime, Normal by deltaTime, which follows the game's time scale.
        f.AddEnum("updateMode", &Animator::updateMode,
                  {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    });
    // There is no update mode here as there is for Animator: ViewSystem steps every live particle
    // system by deltaTime.
    RegisterComponent<ParticleSystem>("ParticleSystem", [](FieldList<ParticleSystem>& f) {
        f.Add("startColor", &ParticleSystem::startColor);
        f.Add("startLifetime", &ParticleSystem::startLifetime);
        f.Add("startSpeed", &ParticleSystem::startSpeed);
        f.Add("startSize", &ParticleSystem::startSize);
        f.Add("gravityModifier", &ParticleSystem::gravityModifier);
        f.Add("duration", &ParticleSystem::duration);
        f.Add("loop", &ParticleSystem::loop);
        f.Add("playOnAwake", &ParticleSystem::playOnAwake);
        f.Add("emissionRate", &ParticleSystem::emissionRate);
        f.Add("burstCount", &ParticleSystem::burstCount);
        f.Add("maxParticles", &ParticleSystem::maxParticles);
        f.Add("shapeRadius", &ParticleSystem::shapeRadius);
        f.AddEnum("simulationSpace", &ParticleSystem::simulationSpace,
                  {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
        // An authored seed does not depend on the order in which systems ask
        // ViewSystem::NextParticleSeed for one, so adding another system to a scene does not shift
        // this one's seed.
        f.Add("seed", &ParticleSystem::seed);
    });
    RegisterComponent<AudioSource>("AudioSource", [](FieldList<AudioSource>& f) {
        f.Add("clip", &AudioSource::clip, AssetPtrCodec<const AudioClip>{});
        // The keys drop the trailing underscore of volume_ and pitch_. The list points at the data
        // members themselves, so loading writes them directly and does not pass through a setter.
        f.Add("volume", &AudioSource::volume_);
        f.Add("pitch", &AudioSource::pitch_);
        f.Add("loop", &AudioSource::loop);
        f.Add("mute", &AudioSource::mute);
        f.Add("playOnAwake", &AudioSource::playOnAwake);
    });
}

}  // namespace engine
