// The GL ES 3 passes: shaders, buffers, atlas uploads, textures, and the per-frame draw order.
#include "app/render/Renderer.h"

#include "app/render/OverlayBuilder.h"
#include "app/render/PrimitiveMesh.h"
#include "app/render/TextLayout.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <stb/stb_image.h>

namespace render {
namespace {

// Turns a DrawList into GL ES 3 draw calls, on the window or into a texture. Create compiles the
// programs and builds the buffers; Render and RenderToTexture then bind a framebuffer and hand
// over to DrawFrame. DrawFrame fills a frame plan, builds label and UI quads on the CPU, uploads
// changed atlas rows, and runs the mesh, shadow, billboard and quad passes in a fixed order. The
// shaders write premultiplied colour, which the one blend function relies on. Uploaded images and
// render targets share one map keyed by id. A GL context must be current throughout.
constexpr const char* MeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iWorld0;
layout(location = 3) in vec4 iWorld1;
layout(location = 4) in vec4 iWorld2;
layout(location = 5) in vec4 iWorld3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec3 c0 = iWorld0.xyz, c1 = iWorld1.xyz, c2 = iWorld2.xyz;
    // The cofactor matrix carries normals correctly under non-uniform scale; the determinant's sign undoes mirrors.
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vNormal = cofactor * aNormal * sign(dot(c0, cross(c1, c2)));
    vColor = iColor;
    gl_Position = uViewProj * world * vec4(aPosition, 1.0);
}
)";

// The normal is normalised here because neither the cofactor matrix nor interpolation keeps unit
// length. Faces turned away from the light get the ambient term alone, since the dot product is
// clamped at zero.
constexpr const char* MeshFs = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 rgb = vColor.rgb * (uAmbient + uLightColor * lambert);
    fragColor = vec4(rgb * vColor.a, vColor.a);
}
)";

// Lays a quad flat in the world at height 0.004, spanned by two axes around the blob's centre:
// corner (1, 0) lands at the centre plus u. The axes may differ in length, which stretches the
// round falloff into an ellipse.
constexpr const char* ShadowVs = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlob;  // centre x, centre z, alpha
layout(location = 2) in vec4 iAxes;  // u.x, u.z, v.x, v.z
uniform mat4 uViewProj;
out vec2 vLocal;
out float vAlpha;
void main() {
    vLocal = aCorner;
    vAlpha = iBlob.z;
    vec2 p = iBlob.xy + iAxes.xy * aCorner.x + iAxes.zw * aCorner.y;
    gl_Position = uViewProj * vec4(p.x, 0.004, p.y, 1.0);
}
)";

// Full strength out to 0.45 of the radius, half at 0.725 and nothing from 1 on, so the quad's
// corners, at about 1.41, stay invisible. Black with alpha a simply scales what lies beneath by 1
// - a.
constexpr const char* ShadowFs = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
    float a = vAlpha * (1.0 - smoothstep(0.45, 1.0, length(vLocal)));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Corners run from -1 to 1, so the factor 0.5 makes the size a full width: size 2 puts the edges 1
// unit from the centre. uRight and uUp are world-space camera axes, which keep the quad facing the
// viewer.
constexpr const char* BillboardVs = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aCorner;
    vColor = iColor;
    vec3 p = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * iPositionSize.w);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// A soft disc: opaque up to 0.7 of the radius, then fading to zero at the quad's edge.
constexpr const char* BillboardFs = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.7, 1.0, length(vLocal)));
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// The mode byte arrives as a float, so 0.5 is added before truncation to get the integer back
// reliably. Mode and shape are flat because they are constants of the whole quad, not values to
// interpolate.
constexpr const char* QuadVs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aShape;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    vShape = aShape;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Coverage is 0.5 minus the distance: half on the edge, full half a pixel inside, none half a
// pixel outside. A ring intersects the ellipse with everything less than its width deep: at width
// 4, d = -2 gives max(-2, -2), inside, while d = -6 gives max(-6, 2), in the hole. At the centre g
// is zero, so the division is replaced by minus the smaller half size.
constexpr const char* QuadFs = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
flat in vec4 vShape;  // half width, half height, corner radius, ring width (pixels)
uniform sampler2D uGlyphs;
uniform sampler2D uColorTexture;
out vec4 fragColor;
// Signed distance in pixels from the shape's edge (negative inside); vUv is the offset from its centre.
float ShapeDistance() {
    vec2 h = max(vShape.xy, vec2(1e-3));
    if (vMode == 3) {
        vec2 q = abs(vUv) - h + vShape.z;
        return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    }
    // Ellipse: the implicit function over its gradient, exact on a circle and close enough on an ellipse.
    float f = length(vUv / h);
    float g = length(vUv / (h * h));
    float d = g > 0.0 ? (f - 1.0) * f / g : -min(h.x, h.y);
    return vMode == 5 ? max(d, -(d + vShape.w)) : d;
}
void main() {
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vMode == 1) {
        fragColor = tint * texture(uGlyphs, vUv).r;
    } else if (vMode == 2) {
        fragColor = tint * texture(uColorTexture, vUv);
    } else if (vMode >= 3) {
        fragColor = tint * clamp(0.5 - ShapeDistance(), 0.0, 1.0);
    } else {
        fragColor = tint;
    }
}
)";

// Returns 0 after logging the driver's message on failure; otherwise the caller owns the shader.
// `name` serves only to identify the shader in the log.
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Log::Error(std::string("render: shader '") + name + "' does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns a program the caller must delete, or 0 with nothing left allocated.
GLuint Link(const char* vs, const char* fs, const char* name) {
    // Both stages are compiled before either is checked, so errors in both reach the log in one
    // run.
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program goes, so nobody has
    // to track the two stages afterwards.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        engine::Log::Error(std::string("render: program '") + name + "' does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// With a buffer bound, GL reads the pointer argument of attribute and draw calls as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The caller owns the returned name, and the texture stays bound to the active unit. Null pixels
// reserve storage without filling it, as atlas pages and render targets need.
GLuint MakeTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels, bool mipmaps) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL assumes rows padded to 4 bytes by default; single-channel rows of other widths would then
    // be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // A mipmapping filter on a texture without its mip levels makes it incomplete and it samples
    // as black, so the filter follows the flag.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

// The -1 in row 1 negates clip-space y when this multiplies a projection from the left.
engine::Matrix4x4 FlipY() {
    engine::Matrix4x4 m;
    m.at(1, 1) = -1;
    return m;
}

}  // namespace

// Holds the GL names that last as long as the renderer. Names start at zero, so a setup that
// stopped halfway can still be destroyed.
struct Renderer::Gl {
    struct Program {
        GLuint id = 0;
        // For the quad program this is the location of uMatrix, which takes either the camera or
        // the UI projection.
        GLint viewProj = -1;
    };
    Program mesh, shadow, billboard, quad;
    GLint toLight = -1, lightColor = -1, ambient = -1, billboardRight = -1, billboardUp = -1;
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    std::array<Mesh, PrimitiveKindCount> meshes;
    // Shared by the primitive meshes; DrawMeshes points their per-instance attributes into it for
    // each batch.
    GLuint instanceBuffer = 0;
    GLuint corners = 0;  // unit quad for shadows and billboards
    GLuint shadowVao = 0, shadowBuffer = 0;
    GLuint billboardVao = 0, billboardBuffer = 0;
    GLuint quadVao = 0, quadVertices = 0, quadIndices = 0;
    // One opaque white pixel, bound where a batch has no texture of its own: multiplying by it
    // leaves the vertex colour unchanged.
    GLuint white = 0;
    // Indexed by atlas page number, so pages may only be appended in order.
    std::vector<GLuint> glyphPages, colorPages;

    // Needs the context still current. GL ignores zero names in the buffer, vertex array and
    // texture deletes, which is why they go unchecked.
    ~Gl() {
        for (const Mesh& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        const GLuint buffers[] = {instanceBuffer, corners, shadowBuffer, billboardBuffer, quadVertices, quadIndices};
        glDeleteBuffers(6, buffers);
        const GLuint vaos[] = {shadowVao, billboardVao, quadVao};
        glDeleteVertexArrays(3, vaos);
        glDeleteTextures(1, &white);
        glDeleteTextures(static_cast<GLsizei>(glyphPages.size()), glyphPages.data());
        glDeleteTextures(static_cast<GLsizei>(colorPages.size()), colorPages.data());
        for (GLuint p : {mesh.id, shadow.id, billboard.id, quad.id})
            if (p) glDeleteProgram(p);
    }
};

// Allocates the holder with its names still zero; Init does the GL setup, because a constructor
// could not return its failure.
Renderer::Renderer(const FontFiles& fonts) : gl_(std::make_unique<Gl>()), fonts_(fonts) {}

// This body runs before the members are destroyed, so textures and render targets go first and the
// rest follows with gl_. Uploaded images have zero for framebuffer and depth.
Renderer::~Renderer() {
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.name);
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
}

// Returns null when setup fails; the unique_ptr then destroys the half-built renderer, which
// releases whatever Init had already made.
std::unique_ptr<Renderer> Renderer::Create(const FontFiles& fonts) {
    std::unique_ptr<Renderer> renderer(new Renderer(fonts));
    if (!renderer->Init()) return nullptr;
    return renderer;
}

bool Renderer::Init() {
    Gl& gl = *gl_;
    gl.mesh.id = Link(MeshVs, MeshFs, "mesh");
    gl.shadow.id = Link(ShadowVs, ShadowFs, "shadow");
    gl.billboard.id = Link(BillboardVs, BillboardFs, "billboard");
    gl.quad.id = Link(QuadVs, QuadFs, "quad");
    // Tested only after the four links, so one start reports the failures of all programs rather
    // than the first alone.
    if (!gl.mesh.id || !gl.shadow.id || !gl.billboard.id || !gl.quad.id) return false;
    gl.mesh.viewProj = glGetUniformLocation(gl.mesh.id, "uViewProj");
    gl.toLight = glGetUniformLocation(gl.mesh.id, "uToLight");
    gl.lightColor = glGetUniformLocation(gl.mesh.id, "uLightColor");
    gl.ambient = glGetUniformLocation(gl.mesh.id, "uAmbient");
    gl.shadow.viewProj = glGetUniformLocation(gl.shadow.id, "uViewProj");
    gl.billboard.viewProj = glGetUniformLocation(gl.billboard.id, "uViewProj");
    gl.billboardRight = glGetUniformLocation(gl.billboard.id, "uRight");
    gl.billboardUp = glGetUniformLocation(gl.billboard.id, "uUp");
    gl.quad.viewProj = glGetUniformLocation(gl.quad.id, "uMatrix");
    // glUniform1i acts on the program in use. Sampler units are stored in the program, so setting
    // them once is enough; DrawQuads must keep glyph pages on unit 0 and colour textures on unit
    // 1.
    glUseProgram(gl.quad.id);
    glUniform1i(glGetUniformLocation(gl.quad.id, "uGlyphs"), 0);
    glUniform1i(glGetUniformLocation(gl.quad.id, "uColorTexture"), 1);

    glGenBuffers(1, &gl.instanceBuffer);
    for (int k = 0; k < PrimitiveKindCount; ++k) {
        const PrimitiveMesh mesh = BuildPrimitiveMesh(static_cast<PrimitiveKind>(k));
        Gl::Mesh& m = gl.meshes[k];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        // The attribute pointers below capture whichever array buffer is bound when they are set,
        // so this bind has to precede them.
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &m.indices);
        // The element buffer binding is stored in the vertex array itself, so binding m.vao later
        // brings the indices with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // Attributes 2 to 5 are the columns of the world matrix and 6 is the colour. Divisor 1
        // advances them once per instance; their pointers are left to DrawMeshes, since they
        // change with each batch.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    // Two triangles covering -1 to 1 on both axes, drawn without indices as six vertices.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &gl.corners);
    glBindBuffer(GL_ARRAY_BUFFER, gl.corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // Both vertex arrays read the same corner buffer at attribute 0 and differ only in the
    // instance data added below.
    for (GLuint* vao : {&gl.shadowVao, &gl.billboardVao}) {
        glGenVertexArrays(1, vao);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl.corners);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(gl.shadowVao);
    glGenBuffers(1, &gl.shadowBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.shadowBuffer);
    glEnableVertexAttribArray(1);
    // Reads four floats from the start of the blob, of which the shader uses the first three:
    // centre x, centre z and alpha. The axes follow as a second attribute beginning at ux.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowBlob), Offset(offsetof(ShadowBlob, ux)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(gl.billboardVao);
    glGenBuffers(1, &gl.billboardBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.billboardBuffer);
    glEnableVertexAttribArray(1);
    // Eight floats per billboard: position and size, then colour from byte 16. DrawBillboards
    // packs its array in this order.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), Offset(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &gl.quadVao);
    glBindVertexArray(gl.quadVao);
    glGenBuffers(1, &gl.quadVertices);
    glBindBuffer(GL_ARRAY_BUFFER, gl.quadVertices);
    glGenBuffers(1, &gl.quadIndices);
    // Recorded in quadVao, which is what lets DrawQuads upload indices after binding only the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.quadIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so byte 255 reaches the shader as 1.0; the mode below is not, so byte 3 arrives
    // as 3.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, mode)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, shape)));
    // Unbound so that a later element buffer bind cannot change quadVao by accident.
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.white = MakeTexture(GL_RGBA8, 1, 1, GL_RGBA, white, false);

    // GL keeps an error flag until it is read, so this one query covers the calls above, and would
    // also report an error left pending by earlier GL code.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        engine::Log::Error("render: GL error " + std::to_string(error) + " while setting up");
        return false;
    }
    return true;
}

float Renderer::MeasureText(std::string_view utf8, float sizePx) { return render::MeasureText(fonts_, utf8, sizePx); }

// Has to run after the label and UI quads are built, because laying out text can add glyphs and
// pages, and before the draws that sample them. Pages without changed rows cost no upload.
void Renderer::UploadAtlases() {
    const auto upload = [](GlyphAtlas& atlas, std::vector<GLuint>& pages, GLint internalFormat, GLenum format) {
        for (int p = 0; p < atlas.pageCount(); ++p) {
            if (p >= static_cast<int>(pages.size()))
                pages.push_back(MakeTexture(internalFormat, atlas.pageSize(), atlas.pageSize(), format, nullptr, false));
            // `end` is exclusive: first 10 and end 14 send four rows.
            const GlyphAtlas::DirtyRows rows = atlas.TakeDirtyRows(p);
            if (rows.empty()) continue;
            glBindTexture(GL_TEXTURE_2D, pages[p]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const std::size_t rowBytes = static_cast<std::size_t>(atlas.pageSize()) * atlas.bytesPerPixel();
            // Whole rows are sent, so the source needs no row stride. On a page 512 pixels wide
            // with 4 bytes per pixel a row is 2048 bytes, and row 10 starts at byte 20480.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, atlas.pageSize(), rows.end - rows.first, format,
                            GL_UNSIGNED_BYTE, atlas.pagePixels(p) + rowBytes * rows.first);
        }
    };
    // Coverage needs one channel, which the quad shader reads as red; colour glyphs need all four.
    upload(fonts_.textAtlas(), gl_->glyphPages, GL_R8, GL_RED);
    upload(fonts_.colorAtlas(), gl_->colorPages, GL_RGBA8, GL_RGBA);
}

// Only chooses the texture name; DrawQuads does the binding. Ids and pages that are not found fall
// back to the white pixel, so the quad still shows in its own colour.
unsigned Renderer::BindColorTexture(const ColorTexture& texture) {
    switch (texture.source) {
        case ColorTexture::Source::None: return gl_->white;
        case ColorTexture::Source::EmojiPage:
            return texture.index < gl_->colorPages.size() ? gl_->colorPages[texture.index] : gl_->white;
        case ColorTexture::Source::Sprite: {
            auto it = textures_.find(texture.index);
            if (it != textures_.end()) return it->second.name;
            // Warns once per id; otherwise a missing image would fill the log on every frame.
            if (std::find(reportedMissing_.begin(), reportedMissing_.end(), texture.index) == reportedMissing_.end()) {
                reportedMissing_.push_back(texture.index);
                engine::Log::Warning("render: UI image uses unknown texture " + std::to_string(texture.index) +
                                     "; drawn in its colour only");
            }
            return gl_->white;
        }
    }
    return gl_->white;
}

// Runs twice a frame, for opaque and then translucent batches, and expects DrawFrame to have
// filled the instance buffer already. Program and buffer are bound at the first matching batch, so
// an empty pass changes no GL state.
void Renderer::DrawMeshes(const float* viewProj, bool translucent) {
    Gl& gl = *gl_;
    bool bound = false;
    for (const MeshBatch& batch : plan_.batches) {
        if (batch.translucent != translucent) continue;
        if (!bound) {
            bound = true;
            glUseProgram(gl.mesh.id);
            glUniformMatrix4fv(gl.mesh.viewProj, 1, GL_FALSE, viewProj);
            // The array buffer binding is not part of a vertex array, so it survives the switches
            // between meshes below, and the pointers set there all refer to this buffer.
            glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
        }
        const Gl::Mesh& mesh = gl.meshes[static_cast<int>(batch.kind)];
        glBindVertexArray(mesh.vao);
        // ES 3.0 has no base instance, so each batch points the per-instance attributes at its own range.
        const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(InstanceData);
        // The matrix columns lie 0, 16, 32 and 48 bytes past the batch's first instance.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + c * 4 * sizeof(float)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + offsetof(InstanceData, color)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, batch.count);
        ++stats_.meshCalls;
    }
}

// Draws the blobs in one instanced call. DrawFrame has already set blending on, and depth writes
// and culling off.
void Renderer::DrawShadows(const float* viewProj) {
    if (plan_.shadows.empty()) return;
    Gl& gl = *gl_;
    glUseProgram(gl.shadow.id);
    glUniformMatrix4fv(gl.shadow.viewProj, 1, GL_FALSE, viewProj);
    glBindVertexArray(gl.shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.shadowBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan_.shadows.size() * sizeof(ShadowBlob)),
                 plan_.shadows.data(), GL_STREAM_DRAW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the blobs slightly towards the viewer in depth, so they win against ground at nearly
    // the same depth instead of flickering. Switched off again below so that later passes are not
    // shifted.
    glPolygonOffset(-1.0f, -2.0f);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(plan_.shadows.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.shadowCalls;
}

// Billboards are drawn in list order, without sorting by depth, so where they overlap the later
// one blends on top.
void Renderer::DrawBillboards(const DrawList& list, const float* viewProj) {
    if (list.billboards.empty()) return;
    Gl& gl = *gl_;
    std::vector<float> data;
    data.reserve(list.billboards.size() * 8);
    for (const Billboard& b : list.billboards)
        data.insert(data.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g, b.color.b,
                                 b.color.a});
    // The first two rows of the view's rotation are the camera's right and up axes in world space.
    // Normalising them keeps a scale in the view from changing the billboard size.
    const engine::Matrix4x4& view = list.camera.view;
    const engine::Vector3 right = engine::Vector3{view.at(0, 0), view.at(0, 1), view.at(0, 2)}.normalized();
    const engine::Vector3 up = engine::Vector3{view.at(1, 0), view.at(1, 1), view.at(1, 2)}.normalized();
    glUseProgram(gl.billboard.id);
    glUniformMatrix4fv(gl.billboard.viewProj, 1, GL_FALSE, viewProj);
    glUniform3f(gl.billboardRight, right.x, right.y, right.z);
    glUniform3f(gl.billboardUp, up.x, up.y, up.z);
    glBindVertexArray(gl.billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.billboardBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.billboards.size()));
    ++stats_.billboardCalls;
}

// Returns the number of draw calls made. Labels come with the camera matrix and the UI with an
// orthographic one; depth and blend state are the caller's business.
int Renderer::DrawQuads(const QuadBatcher& quads, const float* matrix, int targetHeight, bool flipY) {
    if (quads.batches().empty()) return 0;
    Gl& gl = *gl_;
    glUseProgram(gl.quad.id);
    glUniformMatrix4fv(gl.quad.viewProj, 1, GL_FALSE, matrix);
    glBindVertexArray(gl.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.quadVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices().size() * sizeof(QuadVertex)),
                 quads.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.indices().size() * sizeof(std::uint32_t)),
                 quads.indices().data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const QuadBatch& batch : quads.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clip.enabled()) {
            glEnable(GL_SCISSOR_TEST);
            // Clips count from the top, GL scissors from the bottom. In a target 600 high, a clip
            // at y 100 with height 50 starts at 600 - 150 = 450. In a flipped target row 0 is
            // already the picture's top, so y stays 100.
            const int y = flipY ? batch.clip.y : targetHeight - (batch.clip.y + batch.clip.height);
            glScissor(batch.clip.x, y, batch.clip.width, batch.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE0);
        // Batches without glyphs carry page -1 and get the white pixel, which their shader modes
        // do not sample.
        const bool hasPage = batch.glyphPage >= 0 && batch.glyphPage < static_cast<int>(gl.glyphPages.size());
        glBindTexture(GL_TEXTURE_2D, hasPage ? gl.glyphPages[batch.glyphPage] : gl.white);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, BindColorTexture(batch.color));
        // firstIndex counts indices while GL wants bytes, hence the factor of 4: index 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       Offset(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // Unit 0 is made active again because the texture uploads bind to whichever unit is current.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    return calls;
}

// Draws into the framebuffer that is already bound. flipY turns the picture over for texture
// targets, and the projection, the front-face winding and the scissor must all follow it together.
void Renderer::DrawFrame(const DrawList& list, int width, int height, float uiScale, bool flipY) {
    // Statistics cover one DrawFrame, so a render to texture and a window frame do not add up.
    stats_ = {};
    fonts_.BeginFrame();
    BuildFramePlan(list, plan_);
    stats_.instances = static_cast<int>(plan_.instances.size());
    labelQuads_.Clear();
    uiQuads_.Clear();
    // Both builders come before the upload, as they decide which glyphs this frame needs.
    BuildLabelQuads(list.labels, list.camera, static_cast<float>(height), fonts_, labelQuads_);
    BuildUiQuads(list.ui, fonts_, uiScale, uiQuads_);
    UploadAtlases();

    const engine::Matrix4x4 flip = flipY ? FlipY() : engine::Matrix4x4::identity();
    // Read from the right: view, then projection, then the optional flip in clip space.
    const engine::Matrix4x4 viewProj = flip * list.camera.projection * list.camera.view;
    // Bottom is the height and top is 0, so y grows downwards and (0, 0) is the top-left pixel,
    // matching the UI quads.
    const engine::Matrix4x4 uiProj =
        flip * engine::Matrix4x4::Ortho(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);

    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the depth mask, so both are reset before it; a leftover
    // setting would leave part of the old frame or its depth in place.
    glDisable(GL_SCISSOR_TEST);
    const engine::Color& clear = list.camera.clearColor;
    // The target holds premultiplied colour, so the clear colour must too: (1, 0.5, 0) at alpha
    // 0.5 clears to (0.5, 0.25, 0, 0.5).
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(flipY ? GL_CCW : GL_CW);  // a y flip mirrors the winding on screen
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // every shader writes premultiplied colour

    Gl& gl = *gl_;
    // Uniforms stay with their program, so setting the light once serves both DrawMeshes passes.
    glUseProgram(gl.mesh.id);
    // Negated because the shader wants the direction from the surface to the light.
    const engine::Vector3 toLight = (-list.light.direction).normalized();
    const engine::Color& lc = list.light.color;
    const float li = list.light.intensity;
    glUniform3f(gl.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(gl.lightColor, lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(gl.ambient, list.light.ambient.r, list.light.ambient.g, list.light.ambient.b);

    if (!plan_.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
        // One upload holds opaque and translucent instances; the batches pick their ranges out of
        // it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan_.instances.size() * sizeof(InstanceData)),
                     plan_.instances.data(), GL_STREAM_DRAW);
    }
    // Opaque meshes first, then the shadows over the ground they darken, then everything blended.
    DrawMeshes(viewProj.m, false);
    // A blob's winding depends on the direction of its axes, so culling could drop it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Depth is still tested, so blended things hide behind opaque ones, but no longer written, so
    // they do not cut holes in one another.
    glDepthMask(GL_FALSE);
    DrawShadows(viewProj.m);
    // Translucent meshes show only their front faces; otherwise the far side would blend through
    // as well.
    glEnable(GL_CULL_FACE);
    DrawMeshes(viewProj.m, true);
    glDisable(GL_CULL_FACE);
    DrawBillboards(list, viewProj.m);
    stats_.labelCalls = DrawQuads(labelQuads_, viewProj.m, height, flipY);

    // The UI covers the scene whatever its depth, and its batches layer purely by submission
    // order.
    glDisable(GL_DEPTH_TEST);
    stats_.uiCalls = DrawQuads(uiQuads_, uiProj.m, height, flipY);
    // Restores depth writes and turns blending off, so neither setting outlives the frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Framebuffer 0 is the window. An empty target, such as a minimised window may give, is skipped.
void Renderer::Render(const DrawList& list, const RenderTarget& target) {
    if (target.width <= 0 || target.height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawFrame(list, target.width, target.height, target.uiScale, false);
}

// Callers must keep the returned id: a target of the same size is drawn into again, but another
// size destroys the old texture and yields a new id. Returns 0 for an empty size or when the
// framebuffer cannot be made; in the latter case the texture passed as `reuse` is already gone.
TextureId Renderer::RenderToTexture(const DrawList& list, int width, int height, TextureId reuse) {
    if (width <= 0 || height <= 0) return 0;
    auto it = textures_.find(reuse);
    if (it == textures_.end() || !it->second.framebuffer || it->second.width != width || it->second.height != height) {
        // This leaves `it` dangling; it is not read again until emplace below assigns it.
        if (it != textures_.end()) DestroyTexture(reuse);
        Texture t{MakeTexture(GL_RGBA8, width, height, GL_RGBA, nullptr, false), width, height, 0, 0};
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        // Drivers may refuse a size or format. The new objects are not in the map yet, so they are
        // deleted here by hand.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::Log::Error("render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                               " render texture");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &t.framebuffer);
            glDeleteRenderbuffers(1, &t.depth);
            glDeleteTextures(1, &t.name);
            return 0;
        }
        reuse = nextTexture_++;
        it = textures_.emplace(reuse, t).first;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
    // Flipped so the texture's first row is the picture's top, like every uploaded image.
    DrawFrame(list, width, height, 1.0f, true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return reuse;
}

// Takes tightly packed RGBA rows with straight alpha, top row first, and copies them, so the
// caller keeps its buffer. Returns 0 for an empty size or null pixels.
TextureId Renderer::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        engine::Log::Error("render: texture of " + std::to_string(width) + "x" + std::to_string(height) +
                           " pixels refused");
        return 0;
    }
    // Colour is premultiplied before filtering and mipmapping, so the hidden colour of transparent
    // pixels does not bleed into edges; the shaders and the blend function expect that form.
    std::vector<std::uint8_t> premultiplied(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < premultiplied.size(); i += 4) {
        const unsigned a = premultiplied[i + 3];
        // Adding 127 rounds to nearest: colour 100 at alpha 50 is 5000 / 255 = 19.6, and 5127 /
        // 255 stores 20.
        for (int c = 0; c < 3; ++c) premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * a + 127) / 255);
    }
    const TextureId id = nextTexture_++;
    // The zero framebuffer marks this as an uploaded image, which ReadRenderTarget refuses.
    textures_[id] = {MakeTexture(GL_RGBA8, width, height, GL_RGBA, premultiplied.data(), true), width, height, 0, 0};
    return id;
}

TextureId Renderer::LoadTexture(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image expand the picture to RGBA whatever the file holds; `channels`
    // only receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        engine::Log::Error("render: cannot read image '" + path + "': " + stbi_failure_reason());
        return 0;
    }
    const TextureId id = CreateTexture(w, h, pixels);
    // CreateTexture works on its own copy, so the decoded pixels can go whether or not it
    // succeeded.
    stbi_image_free(pixels);
    return id;
}

// Counts the render targets in the map; uploaded images add 0.
int Renderer::LiveFramebuffers() const {
    int n = 0;
    for (const auto& [id, t] : textures_) n += t.framebuffer != 0;
    return n;
}

// Returns premultiplied RGBA with the picture's top row first, thanks to the flipped drawing.
// Empty for unknown ids and uploaded images. The read waits for the GPU to finish, so it is costly
// inside a frame.
std::vector<std::uint8_t> Renderer::ReadRenderTarget(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !it->second.framebuffer) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(it->second.width) * it->second.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, it->second.width, it->second.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

// Unknown ids are ignored, so destroying twice is harmless. Ids come from a rising counter, so an
// old id does not come to name a newer texture; UI images still using it are drawn in their colour
// only.
void Renderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.name);
    if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
    if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    textures_.erase(it);
}

}  // namespace render
