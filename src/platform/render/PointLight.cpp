/*
 * Keeps each light in its scene's RenderList from OnEnable until OnDisable.
 */
#include "platform/render/PointLight.h"

#include "platform/render/RenderList.h"

namespace zp {

void PointLight::OnEnable() { RenderList::For(scene()).Join(*this); }

void PointLight::OnDisable() { RenderList::For(scene()).Leave(*this); }

}  // namespace zp
