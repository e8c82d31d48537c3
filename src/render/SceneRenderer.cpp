/*
 * Draws one frame of the 3D scene with OpenGL, from the engine's objects to the bound framebuffer.
 * Render gathers lights and mesh items, fills the shadow map if shadows are on, clears the
 * picture, sets the per-frame uniforms, then draws opaque items, ground marks, sky, see-through
 * items and particles in that order. The passes share items_, viewProj_ and the GL state, and
 * several of them rely on what the pass before left set. Init must have built the programs first.
 * Along the way the frame also records what was drawn and where it glows, for use after Render
 * returns.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/AmbientLight.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "render/Shaders.h"

using namespace platform;
using namespace render::gl;

namespace render {

// A point is inside when -w <= x, y, z <= w in clip space, so each plane is the fourth row plus or
// minus one of the others: left, right, bottom, top, near, far. Dividing by the normal's length
// turns dot(n, p) + d into a distance in world units.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    std::array<Vec4, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                             row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (Vec4& v : p) v /= glm::length(Vec3(v));
    return p;
}

bool BoxInFrustum(const std::array<Vec4, 6>& planes, const Bounds& box) {
    Vec3 c = box.center, e = box.extents();
    for (const Vec4& p : planes) {
        Vec3 n(p);
        float r = e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z);
        // r is the box's reach along the plane's normal, so the box is dropped only when it lies
        // wholly behind one plane. With n = (1, 0, 0) and e.x = 2, a centre at distance -1.5 is
        // kept and one at -2.5 is dropped. A box off a corner of the frustum can still pass, which
        // costs a draw but loses nothing visible.
        if (glm::dot(n, c) + p.w < -r) return false;
    }
    return true;
}

namespace {
// The source with a #define after its version line.
std::string WithDefine(const char* source, const char* name) {
    std::string s = source;
    size_t line = s.find('\n');
    // GLSL wants #version ahead of everything else, so the define goes in after the first newline.
    // Repeated calls stack up there, the latest on top.
    return s.insert(line == std::string::npos ? s.size() : line + 1, std::string("#define ") + name + "\n");
}
}  // namespace

bool SceneRenderer::Init() {
    // One program per feature set, so a matt, unmapped surface (most of the world) pays for neither.
    bool ok = true;
    // The bits of v are the features, so the loop covers every combination: 3 is normal mapped and
    // glossy, 0 is plain and textured. The index must match the variant CollectItems works out.
    for (int v = 0; v < kLitVariants; ++v) {
        std::string fragment = shaders::kLitFragment;
        if (v & kNormalMapped) fragment = WithDefine(fragment.c_str(), "NORMAL_MAP");
        if (v & kGlossy) fragment = WithDefine(fragment.c_str(), "GLOSSY");
        if (v & kUntextured) fragment = WithDefine(fragment.c_str(), "UNTEXTURED");
        // Build stands before ok so that the remaining variants are still built after one fails.
        // The chain below is the other way round and stops at the first failure.
        ok = lit_[v].Build("lit", shaders::kLitVertex, fragment.c_str()) && ok;
    }
    ok = ok && simple_.Build("simple", shaders::kSimpleVertex, shaders::kSimpleFragment) &&
         depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
         sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) && effects_.Init();
    // Nothing is attached to this vertex array: the sky triangle reads no vertex buffers, but a
    // core profile still needs an array bound to draw.
    glGenVertexArrays(1, &skyVao_);
    return ok;
}

// Makes the texture and framebuffer once and afterwards only reallocates the storage when the size
// changes. It leaves framebuffer 0 bound, so the caller has to bind its own target again.
void SceneRenderer::EnsureShadowMap(int size) {
    if (shadowSize_ == size && shadowTex_) return;
    if (!shadowTex_) {
        glGenTextures(1, &shadowTex_);
        glGenFramebuffers(1, &shadowFbo_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, sampling the map returns the result of a depth test instead of the
    // depth, and linear filtering can then soften the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has a depth attachment only, so colour drawing and reading are turned off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

void SceneRenderer::DrawRange(const GpuMesh& g, const Item& it) {
    if (it.indexCount == 0) {
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // A sub-mesh that runs past the uploaded indices draws what is there.
    const GLsizei first = std::min<GLsizei>(GLsizei(it.firstIndex), g.indexCount);
    // With 300 indices uploaded, a range of 30 from 290 draws 10. A start of 400 is held to 300,
    // which leaves a count of 0 and draws nothing.
    const GLsizei count = std::min<GLsizei>(GLsizei(it.indexCount), g.indexCount - first);
    if (count > 0)
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(first) * sizeof(uint32_t)));
}

void SceneRenderer::ShadowPass(const std::vector<Item>& items, const Mat4& lightViewProj, int size) {
    EnsureShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces cast: a closed mesh's far side marks the same shadow, and the ground, facing the sun,
    // is not drawn into the map at all (it shadows nothing), which halves the pass.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so a surface does not shadow itself
    // through rounding.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    auto planes = FrustumPlanes(lightViewProj);
    for (const Item& it : items) {
        if (!it.renderer->castShadows || it.transparent) continue;
        // Tested against the light's volume, not the camera's, because an object out of view can
        // still throw its shadow into it.
        if (!BoxInFrustum(planes, it.bounds)) continue;
        const GpuMesh* g = cache_.Mesh(it.renderer->mesh);
        if (!g) continue;
        Mat4 mvp = lightViewProj * it.model;
        glFrontFace(glm::determinant(Mat4(it.model)) < 0 ? GL_CCW : GL_CW);
        glUniformMatrix4fv(depth_.Uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        glBindVertexArray(g->vao);
        DrawRange(*g, it);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// Expects p to be in use already and its per-frame uniforms set; only what differs from item to
// item is set here.
void SceneRenderer::DrawItem(ShaderProgram& p, const Item& it) {
    static const std::string kMainTex = "_MainTex", kGlossiness = "_Glossiness", kEmission = "_EmissionColor";
    const GpuMesh* g = cache_.Mesh(it.renderer->mesh);
    if (!g) return;
    static const Material fallback;
    const Material& m = it.material ? *it.material : fallback;
    Color c = m.color();
    glUniform4f(p.Uniform("uColor"), c.r, c.g, c.b, c.a);
    if (it.variant & kGlossy) glUniform1f(p.Uniform("uGloss"), m.GetFloat(kGlossiness));
    Color e = m.HasColor(kEmission) ? m.GetColor(kEmission) : Color(0, 0, 0, 1);
    glUniform3f(p.Uniform("uEmission"), e.r, e.g, e.b);
    // The lit shader's glow threshold: an opaque surface this bright marks itself for the bloom.
    if (!it.transparent && std::max({e.r, e.g, e.b}) > 0.3f) {
        // The three bits of k pick the low or high side on each axis, so 0 to 7 visits all eight
        // corners of the box; k = 5 is high x, low y, high z.
        const Vec3 lo = it.bounds.min(), hi = it.bounds.max();
        for (int k = 0; k < 8; ++k)
            glow_.Add(viewProj_ * Vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.0f));
    }
    Vec2 off = m.GetTextureOffset(kMainTex);
    glUniform2f(p.Uniform("uTexOffset"), off.x, off.y);
    glActiveTexture(GL_TEXTURE0);
    // The untextured lit programs do without the picture, so the bind is saved. The simple program
    // is built without that define and needs a texture bound for every item.
    if (!(it.variant & kUntextured) || simpleFrame_)
        glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture()));
    if (it.variant & kNormalMapped) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cache_.Texture(it.bump));
        glActiveTexture(GL_TEXTURE0);
    }
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    // Stretching x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), still perpendicular to the
    // stretched tangent (2, -1, 0).
    Mat4 normalMat = glm::transpose(glm::inverse(it.model));
    glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix4fv(p.Uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
    // The world is left-handed, so a face whose winding follows its normal by the right-hand rule shows
    // clockwise on screen; a mirrored object (negative scale) turns that around.
    glFrontFace(glm::determinant(Mat4(it.model)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(g->vao);
    DrawRange(*g, it);
    ++drawn_;
}

SceneRenderer::Lights SceneRenderer::CollectLights() const {
    // The brightest active directional light is the sun; up to four others light locally.
    Light* sun = nullptr;
    Lights out;
    for (Light* l : Engine::Get().FindObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        if (l->type == Light::Type::Directional) {
            // The comparison is strict, so of equally bright suns the first one found stays.
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else if (out.count < 4) {
            // The four places go to the first lights found, whatever their distance from the
            // camera; later ones are left out.
            Vec3 p = l->transform().position();
            out.posRange[out.count] = Vec4(p, std::max(l->range, 0.01f));
            out.colors[out.count] = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
            ++out.count;
        }
    }
    // A scene without a directional light gets a slanting white one at 0.9 x 0.85 = 0.765, which
    // casts no shadows.
    out.sunDir = sun ? sun->transform().forward() : glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));
    Color col = sun ? sun->color : Color::White();
    float intensity = (sun ? sun->intensity : 0.9f) * 0.85f;
    out.sunColor = Vec3(col.r, col.g, col.b) * intensity;
    out.sunShadows = sun && sun->shadows;
    return out;
}

void SceneRenderer::CollectItems(const Vec3& camPos, const Vec3& camFwd) {
    static const std::string kBumpMap = "_BumpMap", kNormalMap = "_NORMALMAP", kGlossiness = "_Glossiness";
    items_.clear();
    for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
        Mat4 model = r->gameObject()->transform().localToWorldMatrix();
        const Bounds bounds = r->bounds();
        // Distance along the view direction to the object's origin, not to its box. The sub-meshes
        // of one object share it, so sorting by depth does not tell them apart.
        const float depth = glm::dot(Vec3(model[3]) - camPos, camFwd);
        const std::vector<SubMesh>& parts = r->mesh->subMeshes;
        // One item per sub-mesh, each with its own material (a mesh without sub-meshes is one item).
        for (size_t s = 0; s < std::max<size_t>(parts.size(), 1); ++s) {
            MaterialPtr mat =
                r->materials.empty() ? nullptr : r->materials[std::min(s, r->materials.size() - 1)];
            bool transparent = mat && mat->color().a < 0.999f;
            TexturePtr bump = mat && mat->IsKeywordEnabled(kNormalMap) ? mat->GetTexture(kBumpMap) : nullptr;
            // A glossy, normal-mapped material without a picture gives 1 + 2 + 4 = 7. A missing
            // material counts as untextured and matt.
            int variant = (bump ? kNormalMapped : 0) | (mat && mat->GetFloat(kGlossiness) > 0 ? kGlossy : 0) |
                          (mat && mat->mainTexture() ? 0 : kUntextured);
            const SubMesh range = parts.empty() ? SubMesh{} : parts[s];
            // An index count of 0 means the whole mesh to DrawRange, so an empty sub-mesh has to
            // be dropped here or it would draw all the others as well.
            if (!parts.empty() && range.indexCount == 0) continue;
            items_.push_back({r, model, std::move(mat), range.firstIndex, range.indexCount, std::move(bump),
                              variant, bounds, depth, transparent});
        }
    }
}

Mat4 SceneRenderer::ShadowMatrix(const RenderSettings& settings, const Vec3& sunDir, const Vec3& camPos,
                                 const Vec3& camFwd) const {
    // At a shadow distance of 70 the map is a square 84 across, centred 31.5 ahead of the camera.
    // The resolution must be above zero for the division below; Render checks that before calling.
    float r = settings.shadowDistance * 0.6f;
    Vec3 centre = camPos + camFwd * (settings.shadowDistance * 0.45f);
    // lookAt needs an up vector that is not parallel to the view direction, so a sun almost
    // straight overhead uses z instead.
    Vec3 up = std::fabs(sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lview = glm::lookAt(centre - sunDir * 150.0f, centre, up);
    // Snap to whole shadow texels so edges do not crawl as the camera moves.
    float texel = 2 * r / settings.shadowResolution;
    Vec4 o = lview * Vec4(0, 0, 0, 1);
    // o is the world's origin as the light sees it. Taking off the remainder puts it on a whole
    // number of texels: at 1.0 with a texel of 0.3 the remainder is 0.1 and the origin moves to
    // 0.9. Camera movement then shifts the map by whole texels only.
    Vec2 snap(std::fmod(o.x, texel), std::fmod(o.y, texel));
    lview = glm::translate(Mat4(1.0f), Vec3(-snap, 0)) * lview;
    return glm::ortho(-r, r, -r, r, 1.0f, 400.0f) * lview;
}

void SceneRenderer::SetFrameUniforms(ShaderProgram& p, const Mat4& viewProj, const Mat4& lightViewProj,
                                     bool shadows, const Lights& lights, const Vec3& camPos,
                                     const Vec3& horizon, float fogDensity) {
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    // Texture units are fixed: 0 the picture, 1 the normal map, 2 the shadow map. DrawItem binds
    // the first two per item, while the shadow map stays bound for the frame.
    glUniform1i(p.Uniform("uMainTex"), 0);
    glUniform1i(p.Uniform("uBumpMap"), 1);
    glUniform1i(p.Uniform("uShadowMap"), 2);
    glUniform1i(p.Uniform("uShadows"), shadows ? 1 : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(p.Uniform("uSunDir"), lights.sunDir.x, lights.sunDir.y, lights.sunDir.z);
    glUniform3f(p.Uniform("uSunColor"), lights.sunColor.x, lights.sunColor.y, lights.sunColor.z);
    const float fill = AmbientLight::intensity();
    glUniform3f(p.Uniform("uSkyAmbient"), 0.40f * fill, 0.43f * fill, 0.50f * fill);
    glUniform3f(p.Uniform("uGroundAmbient"), 0.22f * fill, 0.21f * fill, 0.19f * fill);
    glUniform3f(p.Uniform("uCameraPos"), camPos.x, camPos.y, camPos.z);
    glUniform3f(p.Uniform("uFogColor"), horizon.x, horizon.y, horizon.z);
    glUniform1f(p.Uniform("uFogDensity"), fogDensity);
    // The same factors as uZenith in DrawSky; change them together, or the surfaces and the sky
    // get different zenith colours.
    glUniform3f(p.Uniform("uSkyZenith"), horizon.x * 0.55f, horizon.y * 0.7f,
                std::min(horizon.z * 1.1f, 1.0f));
    glUniform1i(p.Uniform("uPointCount"), lights.count);
    glUniform4fv(p.Uniform("uPointPosRange"), 4, glm::value_ptr(lights.posRange[0]));
    glUniform3fv(p.Uniform("uPointColor"), 4, glm::value_ptr(lights.colors[0]));
}

void SceneRenderer::DrawSky(const Mat4& view, const Mat4& proj, const Vec3& horizon, const Vec3& sunDir) {
    // Sky fills only what no mesh covered.
    sky_.Use();
    glm::mat3 invViewRot = glm::inverse(glm::mat3(view));
    glUniformMatrix3fv(sky_.Uniform("uInvViewRot"), 1, GL_FALSE, glm::value_ptr(invViewRot));
    // For a perspective projection these reciprocals are the tangents of half the view angles. A
    // vertical view of 60 degrees has proj[1][1] of about 1.732, which gives 0.577.
    glUniform2f(sky_.Uniform("uTanHalf"), 1.0f / proj[0][0], 1.0f / proj[1][1]);
    glUniform3f(sky_.Uniform("uHorizon"), horizon.x, horizon.y, horizon.z);
    glUniform3f(sky_.Uniform("uZenith"), horizon.x * 0.55f, horizon.y * 0.7f,
                std::min(horizon.z * 1.1f, 1.0f));
    glUniform3f(sky_.Uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
    // Without a skybox the clouds' frame is the world's turned so that its z is up.
    static const glm::mat3 level = glm::mat3_cast(glm::inverse(math::Euler(-90, 0, 0)));
    Skybox* box = Skybox::current();
    const glm::mat3 cloudFrame = box ? glm::mat3_cast(glm::inverse(box->transform().rotation())) : level;
    glUniformMatrix3fv(sky_.Uniform("uCloudFrame"), 1, GL_FALSE, glm::value_ptr(cloudFrame));
    glUniform1f(sky_.Uniform("uCloudLight"), std::min(AmbientLight::intensity(), 1.0f));
    glUniform3f(sky_.Uniform("uGround"), horizon.x * 0.6f, horizon.y * 0.6f, horizon.z * 0.6f);
    // DrawItem leaves the winding of the last mesh set, and with culling on that could remove the
    // sky triangle.
    glFrontFace(GL_CCW);
    // Depth writes stay off from here until the end of Render, so see-through items are tested
    // against the opaque scene without hiding one another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::Render(int width, int height, const RenderSettings& settings) {
    drawn_ = 0;
    shadowsDrawn_ = false;
    glow_.Clear();
    cache_.Collect();
    glBindFramebuffer(GL_FRAMEBUFFER, settings.framebuffer);
    glViewport(0, 0, width, height);
    Camera* cam = Engine::HasInstance() ? Camera::main() : nullptr;
    // Without a camera the frame is a plain dark clear, and the counters and glow area reset above
    // stay empty.
    if (!cam) {
        glClearColor(0.08f, 0.09f, 0.11f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const float aspect = float(width) / float(std::max(height, 1));
    const Mat4 view = cam->ViewMatrix(), proj = cam->ProjectionMatrix(aspect);
    viewProj_ = proj * view;
    const Vec3 camPos = cam->transform().position(), camFwd = cam->transform().forward();
    const Lights lights = CollectLights();
    CollectItems(camPos, camFwd);

    Mat4 lightViewProj(1.0f);
    shadowsDrawn_ =
        settings.shadows && !settings.simpleShading && lights.sunShadows && settings.shadowResolution > 0;
    if (shadowsDrawn_) {
        lightViewProj = ShadowMatrix(settings, lights.sunDir, camPos, camFwd);
        ShadowPass(items_, lightViewProj, settings.shadowResolution);
        // ShadowPass leaves its own framebuffer and viewport in place, so the picture's are set
        // again before the clear.
        glBindFramebuffer(GL_FRAMEBUFFER, settings.framebuffer);
        glViewport(0, 0, width, height);
    }

    const Color bg = cam->backgroundColor;
    const Vec3 horizon(bg.r, bg.g, bg.b);
    ClearForOpaque(bg);
    // Has to sit between the clear, which would wipe the marks, and the first draw, which is to be
    // rejected by them.
    if (settings.markHidden) settings.markHidden(width, height);
    // Density times distance comes to 1.6 at the far plane, whatever its distance: a far plane at
    // 400 gives 0.004.
    const float fog = 1.6f / std::max(cam->farClipPlane, 1.0f);
    // Set before the loop because ProgramFor reads it. At simple shading every variant maps to the
    // one program, so a single pass of the loop is enough.
    simpleFrame_ = settings.simpleShading;
    for (int v = simpleFrame_ ? 0 : kLitVariants - 1; v >= 0; --v)
        SetFrameUniforms(ProgramFor(v), viewProj_, lightViewProj, shadowsDrawn_, lights, camPos, horizon,
                         fog);

    SortVisible();
    DrawList(opaque_);
    EffectsView fx{viewProj_, camPos, cam->transform().right(), cam->transform().up(), horizon, fog};
    drawn_ += effects_.DrawMarks(fx);
    DrawSky(view, proj, horizon, lights.sunDir);
    DrawTransparent();
    drawn_ += effects_.DrawParticles(fx);
    MarkParticleGlow();
    // glClear leaves depth untouched while the mask is off, and the next frame's shadow pass
    // clears its map before anything else turns the mask on.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void SceneRenderer::ClearForOpaque(const Color& background) {
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface drawn later replace one at exactly the same depth, which is why
    // draw order matters to SortVisible.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
}

ShaderProgram& SceneRenderer::ProgramFor(int variant) {
    return simpleFrame_ ? simple_ : lit_[variant];
}

// The lists hold pointers into items_, so items_ must not change between this call and the last
// DrawList of the frame.
void SceneRenderer::SortVisible() {
    const auto planes = FrustumPlanes(viewProj_);
    opaque_.clear();
    transparent_.clear();
    for (const Item& it : items_) {
        if (!BoxInFrustum(planes, it.bounds)) continue;
        (it.transparent ? transparent_ : opaque_).push_back(&it);
    }
    // By program, then front to back for early depth rejection; the see-through ones back to front.
    // Whether a surface is textured does not change its place: where two surfaces meet at the same
    // depth, the order decides which one shows, so it stays as it was.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item* a, const Item* b) {
        // Variants 1 and 5 count as equal here, so their two programs can alternate within a run
        // of items; DrawList switches between them as needed.
        const int va = a->variant & ~kUntextured, vb = b->variant & ~kUntextured;
        return va != vb ? va < vb : a->depth < b->depth;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item* a, const Item* b) { return a->depth > b->depth; });
}

void SceneRenderer::DrawList(const std::vector<const Item*>& items) {
    ShaderProgram* current = nullptr;
    for (const Item* it : items) {
        ShaderProgram& p = ProgramFor(it->variant);
        // Uniforms go to the program in use, so the switch has to come before DrawItem. Neighbours
        // sharing a program skip it.
        if (&p != current) (current = &p)->Use();
        DrawItem(p, *it);
    }
}

void SceneRenderer::DrawTransparent() {
    if (transparent_.empty()) return;
    glEnable(GL_BLEND);
    // The picture's alpha is the glow of what is behind (see the bloom); glass leaves it alone.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Relies on the far-to-near order from SortVisible, since each surface blends over what is
    // already there: at alpha 0.25 a quarter of its colour joins three quarters of the picture.
    DrawList(transparent_);
    glDisable(GL_BLEND);
}

void SceneRenderer::MarkParticleGlow() {
    // Each live particle adds its centre as one point, through the same viewProj_ the frame was
    // drawn with.
    for (const ParticleSystem* ps : ParticleSystem::Active())
        if (ps->blend == ParticleSystem::Blend::Additive)
            for (size_t i = 0; i < ps->aliveCount(); ++i)
                glow_.Add(viewProj_ * Vec4(ps->particle(i).position, 1));
}

}  // namespace render
