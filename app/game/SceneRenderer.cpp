// Walks the live view and UI lists of a world and writes plain draw-list entries; nothing here touches GL.
#include "app/game/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UISystem.h"
#include "engine/view/Camera.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ParticleSystem.h"
#include "engine/view/Screen.h"
#include "engine/view/ViewSystem.h"

namespace app {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Rect;
using engine::Vector3;

// Both entry points clear the list, set its camera through FillCamera and let AddWorld append
// meshes, billboards and labels. ExtractScene picks the camera itself, culls nothing by position,
// and then goes through the UI items in draw order, sending screen-space ones to the UI commands
// and world-space ones back to the meshes and labels. ExtractCameraView takes the camera it is
// given, adds a Frustum to drop what lies outside, and leaves the UI out. The helpers keep no
// state between calls: small mapping functions turn engine enums into render ones, and results go
// straight into the caller's list.
render::PrimitiveKind KindOf(engine::PrimitiveMesh m) {
    switch (m) {
        case engine::PrimitiveMesh::Box: return render::PrimitiveKind::Box;
        case engine::PrimitiveMesh::Cylinder: return render::PrimitiveKind::Cylinder;
        case engine::PrimitiveMesh::Sphere: return render::PrimitiveKind::Sphere;
        case engine::PrimitiveMesh::Capsule: return render::PrimitiveKind::Capsule;
        case engine::PrimitiveMesh::Cone: return render::PrimitiveKind::Cone;
        case engine::PrimitiveMesh::Plane: return render::PrimitiveKind::Plane;
    }
    // A value outside the enumerators falls out of the switch and draws as a box. With no default
    // case, compilers can warn when a new mesh kind is added but not mapped here.
    return render::PrimitiveKind::Box;
}

bool Sees(const engine::Camera* camera, int layer) {
    // With no camera, or a layer outside 0..31, nothing is filtered. The range test also has to
    // come before the shift below, since shifting a 32-bit value by 32 or more is undefined.
    if (!camera || layer < 0 || layer > 31) return true;
    // The mask is read as unsigned so that a negative one shifts in zeros. A mask of 5 (binary
    // 101) shows layers 0 and 2 and hides layer 1.
    return (static_cast<unsigned>(camera->cullingMask) >> layer) & 1u;
}

// Two passes: among the cameras tagged MainCamera the lowest creation number wins, whatever the
// list order; only when there is none does depth decide. Cameras with a target texture are passed
// over in both, as their picture is not the window's. Null means no camera qualified, which
// FillCamera and Sees both accept.
const engine::Camera* PickCamera(const engine::ViewSystem* view) {
    if (!view) return nullptr;
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : view->cameras())
        if (!c->targetTexture && c->sceneObject().CompareTag("MainCamera") &&
            (!best || c->creationSeq() < best->creationSeq()))
            best = c;
    if (best) return best;
    // Here `best` is still null, so the first eligible camera is taken and only a strictly lower
    // depth replaces it; on a tie the earlier one in the list stays.
    for (const engine::Camera* c : view->cameras())
        if (!c->targetTexture && (!best || c->depth < best->depth)) best = c;
    return best;
}

// `aspect` is the target's width over height; `shift` moves the picture in clip space (the screen shake).
void FillCamera(const engine::Camera* camera, float aspect, engine::Vector2 shift, render::Camera& out) {
    Matrix4x4 projection;
    if (camera) {
        out.view = camera->worldToCameraMatrix();
        out.clearColor = camera->backgroundColor;
        const float n = camera->nearClipPlane, f = camera->farClipPlane;
        // The orthographic size is half the visible height, so size 5 at aspect 0.5 shows 10 units
        // high and 5 wide. Both projections derive the width from the height, so a narrower target
        // cuts off the sides rather than the top and bottom.
        if (camera->orthographic) {
            const float h = camera->orthographicSize, w = h * aspect;
            projection = Matrix4x4::Ortho(-w, w, -h, h, n, f);
        } else {
            projection = Matrix4x4::Perspective(camera->fieldOfView, aspect, n, f);
        }
    } else {
        // Default view: looking along -eye from (0, 10, -10) points at the origin, and the inverse
        // of that placement is the view matrix. The list's clear colour is not set on this path.
        const Vector3 eye{0, 10, -10};
        out.view = Matrix4x4::TRS(eye, engine::Quaternion::LookRotation(-eye), Vector3::one()).inverse();
        projection = Matrix4x4::Perspective(60, aspect, 0.3f, 1000);
    }
    // Applied on the left, the shift adds shift.x times clip w to clip x. The later division by w
    // cancels that factor, so near and far points move equally on the picture; moving the camera
    // instead would shift near things further.
    Matrix4x4 clipShift;
    clipShift.at(0, 3) = shift.x;
    clipShift.at(1, 3) = shift.y;
    out.projection = clipShift * projection;
}

render::HorizontalAlign HorizontalOf(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::MiddleLeft:
        case engine::TextAnchor::LowerLeft: return render::HorizontalAlign::Left;
        case engine::TextAnchor::UpperRight:
        case engine::TextAnchor::MiddleRight:
        case engine::TextAnchor::LowerRight: return render::HorizontalAlign::Right;
        default: return render::HorizontalAlign::Center;
    }
}

render::VerticalAlign VerticalOf(engine::TextAnchor a) {
    switch (a) {
        case engine::TextAnchor::UpperLeft:
        case engine::TextAnchor::UpperCenter:
        case engine::TextAnchor::UpperRight: return render::VerticalAlign::Top;
        case engine::TextAnchor::LowerLeft:
        case engine::TextAnchor::LowerCenter:
        case engine::TextAnchor::LowerRight: return render::VerticalAlign::Bottom;
        default: return render::VerticalAlign::Middle;
    }
}

render::FillMethod FillOf(const engine::Image& image) {
    // Only images of type Filled are cut by their fill amount. AddImage copies the amount for the
    // other types too, so None is what tells the two apart.
    if (image.type != engine::ImageType::Filled) return render::FillMethod::None;
    switch (image.fillMethod) {
        case engine::FillMethod::Horizontal: return render::FillMethod::Horizontal;
        case engine::FillMethod::Vertical: return render::FillMethod::Vertical;
        case engine::FillMethod::Radial360: return render::FillMethod::Radial360;
    }
    return render::FillMethod::None;
}

// Screen points (origin bottom-left, y up) to window pixels (origin top-left, y down).
struct ScreenToWindow {
    // The flip needs the rect's top edge, y + height, because a window rect starts at its top.
    // With scale 1 and a window 960 high, a rect at y 100 with height 50 lands at 960 - 150 = 810.
    // The shake is added after scaling, as it is already in window pixels.
    float sx = 1, sy = 1, windowHeight = 0;
    engine::Vector2 shake;
    Rect operator()(const Rect& r) const {
        return {r.x * sx + shake.x, windowHeight - (r.y + r.height) * sy + shake.y, r.width * sx, r.height * sy};
    }
};

// Window pixels per canvas unit of an element: canvas scale, tweened scale and the screen-to-window factor.
float WindowScale(const engine::Graphic& graphic, const Rect& rect, float fallback) {
    // Measured from the result rather than multiplied up from each scale: a rect 100 units high
    // that covers 50 pixels gives 0.5, so a font size of 40 becomes 20 pixels. The fallback serves
    // elements without a rect transform or with no height, where the division would be by zero.
    engine::RectTransform* rt = graphic.rectTransform();
    const float rectHeight = rt ? rt->rect().height : 0;
    return rectHeight > 0 ? rect.height / rectHeight : fallback;
}

// A shape's corner radius and a ring's band, in canvas units (a 1080-wide reference screen).
constexpr float CornerRadiusUnits = 28;
// Unlike the corner radius, the band follows the drawn size: a ring of 200 x 100 pixels gets a
// band of 9 pixels.
constexpr float RingBandFraction = 0.09f;  // of the ring's smaller side

// Needs cmd.rect filled in beforehand, since the ring's band is taken from it in window pixels.
// The corner radius is scaled instead: 28 units at a scale of 0.5 become 14 pixels. Other shapes
// leave the command as it was.
void SetShape(engine::SpriteShape shape, float unitScale, render::UiImage& cmd) {
    switch (shape) {
        case engine::SpriteShape::RoundedRectangle:
            cmd.shape = render::ImageShape::RoundedRect;
            cmd.cornerRadius = CornerRadiusUnits * unitScale;
            break;
        case engine::SpriteShape::Circle: cmd.shape = render::ImageShape::Circle; break;
        case engine::SpriteShape::Ring:
            cmd.shape = render::ImageShape::Ring;
            cmd.ringWidth = RingBandFraction * std::min(cmd.rect.width, cmd.rect.height);
            break;
        default: break;
    }
}

// Three outcomes: no sprite gives a plain rect in the item's colour, a resolved texture gives a
// textured rect, and a sprite without a usable texture gives its shape, its glyph, both or
// nothing. The sprite's own colour counts only in the last case.
void AddImage(const engine::Image& image, const engine::UiDrawItem& item, Rect rect, const SceneView& view,
              float unitScale, render::DrawList& out) {
    render::UiImage cmd;
    cmd.rect = rect;
    cmd.color = item.color;
    cmd.fill = FillOf(image);
    cmd.fillAmount = image.fillAmount();
    cmd.fillReverse = image.fillReverse;
    const engine::Sprite* sprite = image.sprite.get();
    if (!sprite) {
        out.ui.push_back(cmd);
        return;
    }
    if (sprite->texture && view.textures) {
        cmd.texture = view.textures(*sprite->texture);
        cmd.uv = sprite->uv;
    }
    // An id of 0 covers a sprite with no texture, a view with no resolver, and a resolver that
    // knows no such texture, so all three share the shape fallback.
    if (cmd.texture == 0) {
        // No picture: the sprite's own shape in its colour, with its glyph on top.
        if (sprite->shape != engine::SpriteShape::None) {
            cmd.color = item.color * sprite->color;
            SetShape(sprite->shape, unitScale, cmd);
            out.ui.push_back(cmd);
        }
        if (!sprite->glyph.empty()) {
            // The glyph takes only the alpha of the item, so it fades with its element but keeps
            // its own hue when the element is tinted.
            Color c = sprite->glyphColor;
            c.a *= item.color.a;
            out.ui.push_back(render::UiIcon{sprite->glyph, rect, c});
        }
        return;
    }
    out.ui.push_back(cmd);
}

// Rebuilds the element from its world corners (0 bottom-left, 1 top-left, 3 bottom-right), so
// position, rotation and scale are already in the two edge vectors. Texts become labels; images
// and raw images become thin meshes.
void AddWorldItem(const engine::UiDrawItem& item, render::DrawList& out) {
    const Vector3 bl = item.corners[0], tl = item.corners[1], br = item.corners[3];
    const Vector3 right = br - bl, up = tl - bl;
    const Vector3 centre = bl + right * 0.5f + up * 0.5f;
    engine::RectTransform* rt = item.graphic->rectTransform();
    if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
        const float rectHeight = rt ? rt->rect().height : 0;
        // World units per canvas unit: a rect 200 units high that spans 1 world unit gives 0.005,
        // so a font size of 40 becomes a label 0.2 high. The authored size is passed along
        // unscaled.
        const float scale = rectHeight > 0 ? up.magnitude() / rectHeight : 1.0f;
        render::Label label;
        label.text = text->text;
        label.position = centre;
        label.size = text->fontSize * scale;
        label.authoredSize = text->fontSize;
        label.bold = text->font && text->font->bold;
        label.color = item.color;
        label.faceCamera = false;
        label.rotation = item.graphic->transform().rotation();
        if (!label.text.empty()) out.labels.push_back(std::move(label));
        return;
    }
    if (dynamic_cast<const engine::Image*>(item.graphic) || dynamic_cast<const engine::RawImage*>(item.graphic)) {
        // The normal points out of the element's front, the side from which its right edge is on
        // the right. Its length of 0.01 becomes the thickness of the box.
        const Vector3 normal = Vector3::Cross(up, right).normalized() * 0.01f;
        const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
        const engine::Sprite* sprite = image ? image->sprite.get() : nullptr;
        render::MeshInstance m;
        m.kind = render::PrimitiveKind::Box;
        // Columns of the world matrix: local x, y and z axes, then the position. Whole edges are
        // used, not halves, because the unit box is 1 across.
        Vector3 cols[4] = {right, up, normal, centre};
        if (sprite && !sprite->texture && sprite->shape == engine::SpriteShape::Circle) {
            // A round sprite is a thin disc: the cylinder's axis (local y, 2 units long) along the normal.
            m.kind = render::PrimitiveKind::Cylinder;
            cols[1] = normal * 0.5f;
            cols[2] = up;
        }
        for (int c = 0; c < 4; ++c) {
            m.world.at(0, c) = cols[c].x;
            m.world.at(1, c) = cols[c].y;
            m.world.at(2, c) = cols[c].z;
        }
        m.color = item.color;
        // A sprite without a picture shows as its shape's colour with its glyph in front, as on screen. Rings
        // and rounded rects lie in the world as their rect.
        if (sprite && !sprite->texture) {
            // Alpha 0 keeps the body of a shapeless sprite out of the list at the test below,
            // while its glyph is still added after it.
            if (sprite->shape == engine::SpriteShape::None) m.color.a = 0;
            else m.color = item.color * sprite->color;
        }
        if (m.color.a > 0) out.meshes.push_back(m);
        if (sprite && !sprite->texture && !sprite->glyph.empty()) {
            render::Label glyph;
            glyph.text = sprite->glyph;
            // Twice the normal puts the glyph 0.02 in front of the centre. The body reaches only
            // 0.005 that way, so it does not cover the glyph.
            glyph.position = centre + normal * 2.0f;
            glyph.size = std::min(up.magnitude(), right.magnitude()) * 0.8f;
            glyph.color = sprite->glyphColor;
            glyph.color.a *= item.color.a;
            glyph.faceCamera = false;
            glyph.rotation = item.graphic->transform().rotation();
            out.labels.push_back(std::move(glyph));
        }
    }
}

// A sphere round everything a camera can draw, in its view space, for dropping what lies wholly outside.
struct Frustum {
    Matrix4x4 view;
    bool orthographic = false;
    float nearZ = 0, farZ = 0, tanX = 0, tanY = 0, slackX = 1, slackY = 1, halfW = 0, halfH = 0;

    Frustum(const engine::Camera& camera, float aspect) : view(camera.worldToCameraMatrix()) {
        orthographic = camera.orthographic;
        nearZ = camera.nearClipPlane;
        farZ = camera.farClipPlane;
        halfH = camera.orthographicSize;
        halfW = halfH * aspect;
        // Half the vertical angle, in radians: 60 degrees give tan 30 = 0.577, and at aspect
        // 0.5625 tanX is about 0.325. These are the half-height and half-width of the view at
        // distance 1.
        tanY = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        tanX = tanY * aspect;
        // How far a side plane's distance grows per unit of x (or y) off it: a sphere of radius r reaches
        // r * slack past the plane's line in the view's x-z (y-z) plane.
        slackX = std::sqrt(1 + tanX * tanX);
        slackY = std::sqrt(1 + tanY * tanY);
    }
    // True when the sphere may be visible; one near an edge can pass while just outside, which
    // costs a draw but never loses a visible object. With a 90 degree view tanY is 1 and slackY
    // 1.414, so at depth 10 a sphere of radius 1 passes up to y = 11.41.
    bool Sees(const Vector3& centre, float r) const {
        const Vector3 p = view.MultiplyPoint3x4(centre);
        if (p.z + r < nearZ || p.z - r > farZ) return false;
        if (orthographic) return std::abs(p.x) <= halfW + r && std::abs(p.y) <= halfH + r;
        return std::abs(p.x) <= p.z * tanX + r * slackX && std::abs(p.y) <= p.z * tanY + r * slackY;
    }
};

// Radius round a unit primitive's centre (the plane is 10 x 10, the tall shapes 2 high) under a world matrix.
float BoundingRadius(render::PrimitiveKind kind, const Matrix4x4& m) {
    float longest = 0;
    // The longest axis column is the largest scale, so a stretched object gets a sphere that is
    // too big rather than too small. A box scaled (1, 1, 4) gets 0.87 * 4 = 3.48.
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
    // Centre to farthest corner: 5 * sqrt(2) = 7.07 for the plane, sqrt(3) / 2 = 0.866 for the
    // box, and sqrt(1 + 0.25) = 1.118 for a shape 2 high with radius 0.5, each rounded up.
    const float unit = kind == render::PrimitiveKind::Plane ? 7.1f
                       : kind == render::PrimitiveKind::Box ? 0.87f
                       : kind == render::PrimitiveKind::Sphere ? 0.5f
                                                                : 1.12f;
    return unit * longest;
}

// The 3D part of a picture: meshes, particles and world labels on the camera's culling mask; with a frustum, only
// the meshes that can fall in it.
void AddWorld(engine::World& world, const engine::ViewSystem* vs, const engine::Camera* camera, render::DrawList& out,
              const Frustum* frustum = nullptr) {
    if (vs) {
        for (const engine::Renderer* r : vs->renderers()) {
            const auto* mr = dynamic_cast<const engine::MeshRenderer*>(r);
            if (!mr || !mr->isVisible() || !Sees(camera, mr->sceneObject().layer())) continue;
            render::MeshInstance m;
            m.kind = KindOf(mr->mesh);
            m.world = mr->transform().localToWorldMatrix();
            // The matrix's last column is the object's world position, which serves as the
            // sphere's centre.
            if (frustum && !frustum->Sees({m.world.at(0, 3), m.world.at(1, 3), m.world.at(2, 3)},
                                          BoundingRadius(m.kind, m.world)))
                continue;
            m.color = mr->color();
            m.castsBlobShadow = mr->castBlobShadow;
            out.meshes.push_back(m);
        }
        for (const engine::ParticleSystem* ps : vs->particleSystems()) {
            if (!ps->isActiveAndEnabled() || !Sees(camera, ps->sceneObject().layer())) continue;
            for (const engine::Particle& p : ps->particles()) {
                const Vector3 at = ps->WorldPosition(p);
                // The full particle size is used as the radius, which leaves a margin round the
                // billboard.
                if (!frustum || frustum->Sees(at, p.size)) out.billboards.push_back({at, p.size, p.color});
            }
        }
    }

    for (const engine::TextLabel3D* l : world.FindAll<engine::TextLabel3D>()) {
        if (!l->isActiveAndEnabled() || l->text.empty() || !Sees(camera, l->sceneObject().layer())) continue;
        render::Label label;
        label.text = l->text;
        label.position = l->transform().position();
        // The absolute value keeps the size positive under a mirrored parent, whose y scale is
        // negative.
        label.size = l->fontSize * std::abs(l->transform().lossyScale().y);
        // A line of text is at most about one em per byte wide.
        if (frustum && !frustum->Sees(label.position, label.size * static_cast<float>(label.text.size() + 1))) continue;
        label.authoredSize = l->fontSize;
        label.bold = l->font && l->font->bold;
        label.color = l->color;
        label.faceCamera = l->faceCamera;
        label.rotation = l->transform().rotation();
        out.labels.push_back(std::move(label));
    }
}

}  // namespace

void ExtractScene(engine::World& world, const SceneView& view, render::DrawList& out) {
    out.Clear();
    const engine::ViewSystem* vs = world.FindSystem<engine::ViewSystem>();
    const engine::Camera* camera = PickCamera(vs);
    // At least 1 pixel each way, because the aspect and the shake below divide by these.
    const float w = static_cast<float>(std::max(view.width, 1)), h = static_cast<float>(std::max(view.height, 1));
    // The shake moves the picture in clip space, so the 3D part moves exactly as far as the UI does.
    FillCamera(camera, w / h, {2.0f * view.shake.x / w, -2.0f * view.shake.y / h}, out.camera);

    AddWorld(world, vs, camera, out);

    engine::UISystem* ui = world.FindSystem<engine::UISystem>();
    // Without a UI system the list is still complete with camera and 3D part.
    if (!ui) return;
    ScreenToWindow toWindow;
    // Window pixels per engine screen point: a 1080-point screen in a 540-pixel window gives 0.5.
    // The axes are scaled apart, so a window of another shape stretches the UI instead of leaving
    // bars.
    toWindow.sx = static_cast<float>(view.width) / static_cast<float>(engine::Screen::width());
    toWindow.sy = static_cast<float>(view.height) / static_cast<float>(engine::Screen::height());
    toWindow.windowHeight = static_cast<float>(view.height);
    toWindow.shake = view.shake;
    for (const engine::UiDrawItem& item : ui->CollectDrawItems()) {
        // Fully faded items are dropped before any texture is resolved for them.
        if (item.color.a <= 0) continue;
        if (item.worldSpace) {
            AddWorldItem(item, out);
            continue;
        }
        const Rect rect = toWindow(item.screenRect);
        const float scale = WindowScale(*item.graphic, rect, toWindow.sy);
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            AddImage(*image, item, rect, view, scale, out);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            if (text->text.empty()) continue;
            render::UiText cmd;
            cmd.text = text->text;
            cmd.rect = rect;
            cmd.fontSize = text->fontSize * scale;
            cmd.authoredSize = text->fontSize;
            cmd.bold = text->font && text->font->bold;
            cmd.color = item.color;
            cmd.align = HorizontalOf(text->alignment);
            cmd.verticalAlign = VerticalOf(text->alignment);
            cmd.wrap = text->wrap;
            out.ui.push_back(std::move(cmd));
        } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(item.graphic)) {
            if (!raw->texture || !view.textures) continue;
            render::UiImage cmd;
            cmd.rect = rect;
            cmd.color = item.color;
            cmd.texture = view.textures(*raw->texture);
            cmd.uv = raw->uvRect;
            // A raw image has no shape to fall back on, so an unresolved texture leaves nothing to
            // draw, unlike a sprite in AddImage.
            if (cmd.texture) out.ui.push_back(cmd);
        }
    }
}

void ExtractCameraView(engine::World& world, const engine::Camera& camera, render::DrawList& out) {
    out.Clear();
    const int w = std::max(camera.pixelWidth(), 1), h = std::max(camera.pixelHeight(), 1);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // The empty shift keeps the screen shake out of pictures drawn into a texture.
    FillCamera(&camera, aspect, {}, out.camera);
    // Culled: a preview camera far off in the world must not draw (or be redrawn for) the whole restaurant.
    const Frustum frustum(camera, aspect);
    AddWorld(world, world.FindSystem<engine::ViewSystem>(), &camera, out, &frustum);
}

}  // namespace app
