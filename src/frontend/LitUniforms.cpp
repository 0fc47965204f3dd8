/*
 * Keeps the uniform locations of a lit shader program and fills them from a DrawView. Find runs
 * once the program is linked; Set then writes the camera, light and fog values, plus shadow and
 * point light values for sunlit drawing. Both write to the bound program.
 */
#include "frontend/LitUniforms.h"

#include "frontend/GlProgram.h"

namespace zp {

void LitUniforms::Find(const GlProgram& program) {
    viewProj = program.Uniform("uViewProj");
    cameraPosition = program.Uniform("uCameraPosition");
    cameraForward = program.Uniform("uCameraForward");
    lightDirection = program.Uniform("uLightDirection");
    lightColor = program.Uniform("uLightColor");
    ambient = program.Uniform("uAmbient");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
    lightViewProj = program.Uniform("uLightViewProj");
    shadowTexel = program.Uniform("uShadowTexel");
    points.Find(program);
    // glUniform1i acts on the program in use, so it is bound first, and it stays bound afterwards.
    program.Use();
    const GLint map = program.Uniform("uShadowMap");
    if (map >= 0) glUniform1i(map, kSunMapUnit);
}

// The caller must have bound the program given to Find, as these locations mean nothing in another
// one.
void LitUniforms::Set(const DrawView& view, bool sunlit) const {
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, view.viewProj.m.data());
    glUniform3f(cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(cameraForward, view.forward.x, view.forward.y, view.forward.z);
    glUniform3f(lightDirection, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    glUniform3f(lightColor, view.lightColor.x, view.lightColor.y, view.lightColor.z);
    glUniform3f(ambient, view.ambient.x, view.ambient.y, view.ambient.z);
    // The fog fades to the horizon's colour.
    glUniform3f(fogColor, view.horizon.x, view.horizon.y, view.horizon.z);
    glUniform3f(fog, view.fog.x, view.fog.y, view.fog.z);
    if (!sunlit) return;
    glUniformMatrix4fv(lightViewProj, 1, GL_FALSE, view.lightViewProj.m.data());
    glUniform2f(shadowTexel, 1.0f / kSunMapSize, 1.0f / kSunMapSize);
    points.Set(view);
}

}  // namespace zp
