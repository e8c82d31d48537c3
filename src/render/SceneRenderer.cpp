#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "render/Shaders.h"

using namespace platform;
using namespace render::gl;

namespace render {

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
        if (glm::dot(n, c) + p.w < -r) return false;
    }
    return true;
}

bool SceneRenderer::Init() {
    bool ok = lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
              depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
              sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    glGenVertexArrays(1, &skyVao_);
    return ok;
}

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

void SceneRenderer::ShadowPass(const std::vector<Item>& items, const Mat4& lightViewProj, int size) {
    EnsureShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (spoilers, open tyres) must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    auto planes = FrustumPlanes(lightViewProj);
    for (const Item& it : items) {
        if (!it.renderer->castShadows || it.transparent) continue;
        if (!BoxInFrustum(planes, it.renderer->bounds())) continue;
        const GpuMesh* g = cache_.Mesh(it.renderer->mesh);
        if (!g) continue;
        Mat4 mvp = lightViewProj * it.model;
        glUniformMatrix4fv(depth_.Uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawItem(const Item& it) {
    const GpuMesh* g = cache_.Mesh(it.renderer->mesh);
    if (!g) return;
    Material fallback;
    const Material& m = it.material ? *it.material : fallback;
    Color c = m.color();
    glUniform4f(lit_.Uniform("uColor"), c.r, c.g, c.b, c.a);
    glUniform1f(lit_.Uniform("uGloss"), m.GetFloat("_Glossiness"));
    Color e = m.HasColor("_EmissionColor") ? m.GetColor("_EmissionColor") : Color(0, 0, 0, 1);
    glUniform3f(lit_.Uniform("uEmission"), e.r, e.g, e.b);
    Vec2 off = m.GetTextureOffset("_MainTex");
    glUniform2f(lit_.Uniform("uTexOffset"), off.x, off.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(m.mainTexture()));
    TexturePtr bump = m.IsKeywordEnabled("_NORMALMAP") ? m.GetTexture("_BumpMap") : nullptr;
    glUniform1i(lit_.Uniform("uHasBump"), bump ? 1 : 0);
    if (bump) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cache_.Texture(bump));
        glActiveTexture(GL_TEXTURE0);
    }
    Mat4 normalMat = glm::transpose(glm::inverse(it.model));
    glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix4fv(lit_.Uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
    // The world is left-handed, so a face whose winding follows its normal by the right-hand rule shows
    // clockwise on screen; a mirrored object (negative scale) turns that around.
    glFrontFace(glm::determinant(Mat4(it.model)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawn_;
}

void SceneRenderer::Render(int width, int height, const RenderSettings& settings) {
    drawn_ = 0;
    cache_.Collect();
    glViewport(0, 0, width, height);
    Camera* cam = Engine::HasInstance() ? Camera::main() : nullptr;
    if (!cam) {
        glClearColor(0.08f, 0.09f, 0.11f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    float aspect = float(width) / float(std::max(height, 1));
    Mat4 view = cam->ViewMatrix(), proj = cam->ProjectionMatrix(aspect);
    Mat4 viewProj = proj * view;
    Vec3 camPos = cam->transform().position(), camFwd = cam->transform().forward();
    auto planes = FrustumPlanes(viewProj);

    // Lights: the brightest active directional light is the sun; up to four others light locally.
    Light* sun = nullptr;
    std::vector<Light*> locals;
    for (Light* l : Engine::Get().FindObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        if (l->type == Light::Type::Directional) {
            if (!sun || l->intensity > sun->intensity) sun = l;
        } else if (locals.size() < 4) {
            locals.push_back(l);
        }
    }
    Vec3 sunDir = sun ? sun->transform().forward() : glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));
    Color sunCol = sun ? sun->color : Color::White();
    float sunI = sun ? sun->intensity : 0.9f;

    std::vector<Item> items;
    for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
        MaterialPtr mat = r->material();
        bool transparent = mat && mat->color().a < 0.999f;
        Mat4 model = r->gameObject()->transform().localToWorldMatrix();
        items.push_back({r, model, mat, glm::dot(Vec3(model[3]) - camPos, camFwd), transparent});
    }

    Mat4 lightViewProj(1.0f);
    bool shadows = settings.shadows && sun && sun->shadows && settings.shadowResolution > 0;
    if (shadows) {
        float r = settings.shadowDistance * 0.6f;
        Vec3 centre = camPos + camFwd * (settings.shadowDistance * 0.45f);
        Vec3 up = std::fabs(sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        Mat4 lview = glm::lookAt(centre - sunDir * 150.0f, centre, up);
        // Snap to whole shadow texels so edges do not crawl as the camera moves.
        float texel = 2 * r / settings.shadowResolution;
        Vec4 o = lview * Vec4(0, 0, 0, 1);
        Vec2 snap(std::fmod(o.x, texel), std::fmod(o.y, texel));
        lview = glm::translate(Mat4(1.0f), Vec3(-snap, 0)) * lview;
        lightViewProj = glm::ortho(-r, r, -r, r, 1.0f, 400.0f) * lview;
        ShadowPass(items, lightViewProj, settings.shadowResolution);
        glViewport(0, 0, width, height);
    }

    Color bg = cam->backgroundColor;
    Vec3 horizon(bg.r, bg.g, bg.b);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform1i(lit_.Uniform("uMainTex"), 0);
    glUniform1i(lit_.Uniform("uBumpMap"), 1);
    glUniform1i(lit_.Uniform("uShadowMap"), 2);
    glUniform1i(lit_.Uniform("uShadows"), shadows ? 1 : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(lit_.Uniform("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(lit_.Uniform("uSunColor"), sunCol.r * sunI * 0.85f, sunCol.g * sunI * 0.85f,
                sunCol.b * sunI * 0.85f);
    glUniform3f(lit_.Uniform("uSkyAmbient"), 0.40f, 0.43f, 0.50f);
    glUniform3f(lit_.Uniform("uGroundAmbient"), 0.22f, 0.21f, 0.19f);
    glUniform3f(lit_.Uniform("uCameraPos"), camPos.x, camPos.y, camPos.z);
    glUniform3f(lit_.Uniform("uFogColor"), horizon.x, horizon.y, horizon.z);
    glUniform1f(lit_.Uniform("uFogDensity"), 1.6f / std::max(cam->farClipPlane, 1.0f));
    glUniform3f(lit_.Uniform("uSkyZenith"), horizon.x * 0.55f, horizon.y * 0.7f,
                std::min(horizon.z * 1.1f, 1.0f));
    Vec4 posRange[4];
    Vec3 colors[4];
    for (size_t i = 0; i < locals.size(); ++i) {
        Vec3 p = locals[i]->transform().position();
        posRange[i] = Vec4(p, std::max(locals[i]->range, 0.01f));
        Color c = locals[i]->color;
        colors[i] = Vec3(c.r, c.g, c.b) * locals[i]->intensity;
    }
    glUniform1i(lit_.Uniform("uPointCount"), int(locals.size()));
    glUniform4fv(lit_.Uniform("uPointPosRange"), 4, glm::value_ptr(posRange[0]));
    glUniform3fv(lit_.Uniform("uPointColor"), 4, glm::value_ptr(colors[0]));

    std::vector<const Item*> opaque, transparent;
    for (const Item& it : items) {
        if (!BoxInFrustum(planes, it.renderer->bounds())) continue;
        (it.transparent ? transparent : opaque).push_back(&it);
    }
    // Front to back for early depth rejection, then the see-through ones back to front.
    std::sort(opaque.begin(), opaque.end(), [](const Item* a, const Item* b) { return a->depth < b->depth; });
    for (const Item* it : opaque) DrawItem(*it);

    // Sky fills only what no mesh covered.
    sky_.Use();
    glm::mat3 invViewRot = glm::inverse(glm::mat3(view));
    glUniformMatrix3fv(sky_.Uniform("uInvViewRot"), 1, GL_FALSE, glm::value_ptr(invViewRot));
    glUniform2f(sky_.Uniform("uTanHalf"), 1.0f / proj[0][0], 1.0f / proj[1][1]);
    glUniform3f(sky_.Uniform("uHorizon"), horizon.x, horizon.y, horizon.z);
    glUniform3f(sky_.Uniform("uZenith"), horizon.x * 0.55f, horizon.y * 0.7f,
                std::min(horizon.z * 1.1f, 1.0f));
    glUniform3f(sky_.Uniform("uGround"), horizon.x * 0.6f, horizon.y * 0.6f, horizon.z * 0.6f);
    glFrontFace(GL_CCW);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    if (!transparent.empty()) {
        std::sort(transparent.begin(), transparent.end(),
                  [](const Item* a, const Item* b) { return a->depth > b->depth; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        lit_.Use();
        for (const Item* it : transparent) DrawItem(*it);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace render
