/*
 * Lets small components change the colours, alpha and queue of a renderer's material, and keeps
 * the one ambient light colour that the scene shares. A change goes either to the shared material,
 * where other renderers see it too, or to the copy that material() makes for one renderer.
 */
#include "ui/behaviours/Materials.h"

#include "engine/base/Static.h"
#include "engine/draw/Particles.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

engine::Static<Color> ambient{Color{0.2f, 0.2f, 0.2f, 1}};

} // namespace

Material& MeshRenderer::material() {
    // Copies the shared material as it is at the first call; later changes to the shared one do
    // not reach this copy.
    if (!ownCopy)
        ownCopy = *sharedMaterial;
    return *ownCopy;
}

Color& ambientLight() {
    return *ambient;
}

void SetMaterialColorOnEnable::onCreate() {
    MeshRenderer* renderer = node().get<MeshRenderer>();
    if (!renderer) {
        setEnabled(false);
        return;
    }
    // The choice is made once, so changing useSharedMaterial after creation has no effect.
    material = useSharedMaterial ? renderer->sharedMaterial.get() : &renderer->material();
}

void SetMaterialColorOnEnable::onEnable() {
    if (material)
        (setProperty ? material->colors[propertyName] : material->mainColor()) = color;
}

void SetColorPropertyOnEnable::onEnable() {
    if (onlyRunOnce && ranAlready)
        return;
    ranAlready = true;
    if (MeshRenderer* renderer = node().get<MeshRenderer>())
        (colorProperty.empty() ? renderer->material().mainColor() : renderer->material().colors[colorProperty]) = color;
}

void SetMeshRenderQueue::ApplyChanges() {
    if (MeshRenderer* renderer = node().get<MeshRenderer>())
        (useSharedMaterial ? *renderer->sharedMaterial : renderer->material()).renderQueue = renderQueue;
}

void RendererMatchCanvasAlpha::onCreate() {
    canvasGroup = node().getInParents<Group>();
    // The original colour has to be read before ChangeAlpha first writes to the same property. If
    // the material lacks that property, the colour stays at its default.
    if (MeshRenderer* renderer = node().get<MeshRenderer>())
        if (const auto found = renderer->material().colors.find(colorProperty);
            found != renderer->material().colors.end())
            originalColor = found->second;
    ChangeAlpha();
}

void RendererMatchCanvasAlpha::ChangeAlpha() {
    MeshRenderer* renderer = node().get<MeshRenderer>();
    if (!renderer)
        return;
    const float alpha = canvasGroup ? canvasGroup->alpha : 1;
    Color color = originalColor;
    // With a group alpha of 0.5 and an original alpha of 0.8, mapping gives 0.4; without it the
    // result is 0.5.
    color.a = mapToOriginalAlpha ? alpha * originalColor.a : alpha;
    renderer->material().colors[colorProperty] = color;
}

void ParticleDependentDirectionLight::onLateFrame() {
    if (!particleSystem || !lightSource)
        return;
    bool alive = particleSystem->alive();
    for (const Particles* below : particleSystem->node().getAllInChildren<Particles>(Search::All))
        alive = alive || below->alive();
    lightSource->setEnabled(alive);
}

void ChangeAmbientLightWhileActive::onEnable() {
    // The leading colons are needed because the member of the same name hides the function. Where
    // two of these overlap, they must end in reverse order for the first colour to come back.
    before = ::ambientLight();
    ::ambientLight() = ambientLight;
}

void ChangeAmbientLightWhileActive::onDisable() {
    ::ambientLight() = before;
}
