/*
 * Looks up three uniform locations in a program and later packs the view's lights into two flat
 * arrays, each sent to the shader in one call.
 */
#include "frontend/PointLightUniforms.h"

#include "frontend/GlProgram.h"

namespace zp {

void PointLightUniforms::Find(const GlProgram& program) {
    count = program.Uniform("uPointLights");
    place = program.Uniform("uPointPlace");
    color = program.Uniform("uPointColor");
}

void PointLightUniforms::Set(const DrawView& view) const {
    if (count < 0) return;
    glUniform1i(count, view.pointLightCount);
    if (view.pointLightCount <= 0) return;
    // Packed as the shader reads them: four floats a place and a colour.
    float places[kMostPointLights * 4];
    float colours[kMostPointLights * 4];
    // The count must not pass kMostPointLights, since the arrays on the stack hold no more; light
    // 2 fills floats 8 to 11 of both.
    for (int i = 0; i < view.pointLightCount; ++i) {
        const DrawPointLight& light = view.pointLights[static_cast<std::size_t>(i)];
        for (int c = 0; c < 4; ++c) places[i * 4 + c] = light.place[c];
        for (int c = 0; c < 4; ++c) colours[i * 4 + c] = light.color[c];
    }
    glUniform4fv(place, view.pointLightCount, places);
    glUniform4fv(color, view.pointLightCount, colours);
}

}  // namespace zp
