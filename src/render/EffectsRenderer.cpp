/*
 * Streams live particles as instance records and ground marks as indexed quads, and draws both
 * blended with depth writes off. Init() must have run with a GL context before either draw call.
 * State is set up only once there is something to draw, and afterwards goes to fixed values
 * (blending off, depth writes and culling on), not to what the caller had. All particle systems
 * share one buffer, refilled for each draw, while each TrackMarks has its own MarkBuffer, uploaded
 * again when its version changes and freed once it is no longer active.
 */
#include "render/EffectsRenderer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/ParticleSystem.h"
#include "platform/TrackMarks.h"
#include "render/EffectShaders.h"

using namespace platform;
using namespace render::gl;

namespace render {

namespace {
constexpr int kInstanceFloats = 12;  // position and size, colour, trail (+1 spare for alignment)

void SetViewUniforms(ShaderProgram& p, const EffectsView& v) {
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniform3f(p.Uniform("uCamPos"), v.camPos.x, v.camPos.y, v.camPos.z);
    glUniform1f(p.Uniform("uFogDensity"), v.fogDensity);
}
}  // namespace

EffectsRenderer::~EffectsRenderer() {
    // A null entry point means GL was never loaded, so there is nothing to delete and a call would
    // crash.
    if (!glDeleteBuffers) return;
    for (MarkBuffer& b : markBuffers_) Release(b);
    for (GLuint* buf : {&quadVbo_, &instanceVbo_})
        if (*buf) glDeleteBuffers(1, buf);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
}

bool EffectsRenderer::Init() {
    bool ok = particles_.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment);
    // Build stands before ok, so the second program is built even when the first failed.
    ok = marks_.Build("marks", shaders::kMarkVertex, shaders::kMarkFragment) && ok;
    // Strip order: bottom left, bottom right, top left, top right, which makes two triangles from
    // four corners.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        // Attributes 1, 2 and 3 start at floats 0, 4 and 8 of the record, bytes 0, 16 and 32. The
        // third reads three floats and skips the spare.
        glVertexAttribPointer(a, a == 3 ? 3 : 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(size_t(a - 1) * 4 * sizeof(float)));
        // Advances once per particle, while the corner attribute advances per vertex.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return ok;
}

int EffectsRenderer::DrawParticles(const EffectsView& view) {
    int draws = 0;
    bool begun = false;
    for (const ParticleSystem* ps : ParticleSystem::Active()) {
        const size_t n = ps->aliveCount();
        if (n == 0) continue;
        if (!begun) {
            begun = true;
            particles_.Use();
            SetViewUniforms(particles_, view);
            glUniform3f(particles_.Uniform("uCamRight"), view.camRight.x, view.camRight.y, view.camRight.z);
            glUniform3f(particles_.Uniform("uCamUp"), view.camUp.x, view.camUp.y, view.camUp.z);
            glUniform3f(particles_.Uniform("uFogColor"), view.fogColor.x, view.fogColor.y, view.fogColor.z);
            glBindVertexArray(particleVao_);
            // The vertex array does not record this binding, and the buffer uploads below write to
            // whatever is bound here.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        }
        // Sized by capacity, not by the live count, so a system that is still filling up does not
        // resize it again and again.
        if (staging_.size() < n * kInstanceFloats) staging_.resize(ps->capacity() * kInstanceFloats);
        float* out = staging_.data();
        for (size_t i = 0; i < n; ++i, out += kInstanceFloats) {
            const ParticleSystem::Particle& p = ps->particle(i);
            // Points from the head back along the path: a velocity of 10 along x and 0.05 streak
            // seconds give a trail of -0.5 along x.
            const Vec3 trail = -p.velocity * ps->streakSeconds;
            const float v[kInstanceFloats] = {p.position.x, p.position.y, p.position.z, ps->SizeOf(p),
                                              p.color.r,    p.color.g,    p.color.b,    ps->AlphaOf(p),
                                              trail.x,      trail.y,      trail.z,      0};
            std::copy(v, v + kInstanceFloats, out);
        }
        const GLsizeiptr bytes = GLsizeiptr(n * kInstanceFloats * sizeof(float));
        // Only the storage is replaced. The buffer keeps its name, so the attribute pointers set
        // in Init() stay valid.
        if (n > instanceRoom_) {
            instanceRoom_ = std::max(n, ps->capacity());
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceRoom_ * kInstanceFloats * sizeof(float)),
                         nullptr, GL_STREAM_DRAW);
        }
        // Overwriting the buffer between draws is fine, as GL runs commands in order and the
        // earlier draw still sees its own data.
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
        // Additive colour is taken as it is, because the shader has already multiplied it by
        // opacity. Its alpha scales the mask: a source alpha of 0.4 turns a mask of 1 into 0.6.
        const bool additive = ps->blend == ParticleSystem::Blend::Additive;
        // Alpha is the picture's glow mask (1: none): sparks add to it, smoke leaves it alone.
        if (additive)
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glUniform1i(particles_.Uniform("uStreaks"), ps->streaks ? 1 : 0);
        glUniform1i(particles_.Uniform("uAdditive"), additive ? 1 : 0);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(n));
        ++draws;
    }
    if (begun) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    return draws;
}

// The reset clears the owner too, which marks the slot as free for MarksFor() to hand out again.
void EffectsRenderer::Release(MarkBuffer& b) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    for (GLuint* buf : {&b.vbo, &b.ebo})
        if (*buf) glDeleteBuffers(1, buf);
    b = MarkBuffer{};
}

// Looks for the owner's slot, then a free one, then adds one. Adding may move the vector's
// elements, so the reference holds only until the next call.
EffectsRenderer::MarkBuffer& EffectsRenderer::MarksFor(const TrackMarks* marks) {
    for (MarkBuffer& b : markBuffers_)
        if (b.owner == marks) return b;
    for (MarkBuffer& b : markBuffers_)
        if (!b.owner) return b.owner = marks, b;
    markBuffers_.push_back({});
    markBuffers_.back().owner = marks;
    return markBuffers_.back();
}

int EffectsRenderer::DrawMarks(const EffectsView& view) {
    for (MarkBuffer& b : markBuffers_) b.seen = false;
    int draws = 0;
    for (const TrackMarks* m : TrackMarks::Active()) {
        MarkBuffer& b = MarksFor(m);
        // Set before the empty check, so active marks without quads keep their buffers.
        b.seen = true;
        if (m->quadCount() == 0) continue;
        // A fresh slot has capacity 0, so first use comes through here as well as a changed
        // capacity. Release() wipes the owner and the seen flag; without setting them again, the
        // sweep below would not treat this buffer as in use.
        if (b.capacity != m->capacity()) {
            Release(b);
            b.owner = m;
            b.seen = true;
            b.capacity = m->capacity();
            std::vector<uint32_t> idx(b.capacity * 6);
            for (uint32_t q = 0; q < b.capacity; ++q) {
                // Quad 2 owns vertices 8 to 11 and becomes triangles 8, 9, 10 and 8, 10, 11.
                const uint32_t v = q * 4, tri[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
                std::copy(tri, tri + 6, &idx[q * 6]);
            }
            glGenVertexArrays(1, &b.vao);
            glBindVertexArray(b.vao);
            glGenBuffers(1, &b.vbo);
            glGenBuffers(1, &b.ebo);
            // This binding is stored in the vertex array, so the array must be bound first.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->vertices().size() * sizeof(TrackMarks::Vertex)),
                         nullptr, GL_DYNAMIC_DRAW);
            const GLsizei stride = sizeof(TrackMarks::Vertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(TrackMarks::Vertex, opacity)));
            // Differs from the current version on purpose, which forces the upload below into the
            // still empty buffer.
            b.version = m->version() - 1;
        }
        glBindVertexArray(b.vao);
        if (b.version != m->version()) {
            glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
            // Sends the used front of the array only: 10 quads are 40 vertices.
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m->quadCount() * 4 * sizeof(TrackMarks::Vertex)),
                            m->vertices().data());
            b.version = m->version();
        }
        if (draws == 0) {
            marks_.Use();
            SetViewUniforms(marks_, view);
            glUniform3f(marks_.Uniform("uColor"), 0.05f, 0.05f, 0.055f);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pulls the marks towards the viewer in depth, so they do not flicker against the
            // surface they lie on.
            glPolygonOffset(-1.0f, -2.0f);
        }
        glUniform1f(marks_.Uniform("uHead"), m->head());
        glUniform1f(marks_.Uniform("uCapacity"), float(m->capacity()));
        glDrawElements(GL_TRIANGLES, GLsizei(m->quadCount() * 6), GL_UNSIGNED_INT, nullptr);
        ++draws;
    }
    // Frees the buffers of marks that were not in the active list this time; the slots stay for
    // reuse.
    for (MarkBuffer& b : markBuffers_)
        if (b.owner && !b.seen) Release(b);
    if (draws > 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return draws;
}

}  // namespace render
