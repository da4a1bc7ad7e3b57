/*
 * Registers four component types by name; finding MeshRenderer, the first of them, stands for the
 * whole set, so a repeated call changes nothing.
 */
#include "platform/render/RenderTypes.h"

#include "platform/assets/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

void RegisterRenderTypes() {
    if (ComponentType::Find("MeshRenderer")) return;  // registered already
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<Light>("Light");
    RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace platform
