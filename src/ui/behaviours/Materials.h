#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Group;
class Particles;
} // namespace engine

/// What a mesh or particle renderer draws with: colours by property name ("_Color" is the main one), its place among
/// the others ("render queue") and its main texture's offset. The desktop draws the look kit's widgets and no meshes;
/// renderers of templates keep their materials here, so that the helpers below act on them as they would on a phone.
struct Material {
    static constexpr const char* kMainColor = "_Color";

    std::map<std::string, engine::Color> colors{{kMainColor, engine::kWhite}};
    int renderQueue = 2000;
    engine::Vec2 mainTextureOffset{0, 0};

    engine::Color& mainColor() { return colors[kMainColor]; }
};

/// A renderer of a mesh: it shares its material with others until something asks for its own copy.
class MeshRenderer : public engine::Component {
public:
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();

    /// Its own copy of the shared material, made on first use.
    Material& material();

private:
    std::optional<Material> ownCopy;
};

/// A light of the scene, on while the component is enabled.
class Light : public engine::Component {};

/// The colour that the scene's ambient light has.
engine::Color& ambientLight();

/// Sets its renderer's material colour each time its node is enabled; without a renderer it disables itself.
class SetMaterialColorOnEnable : public engine::Component {
public:
    bool useSharedMaterial = false;
    engine::Color color = engine::kWhite;
    bool setProperty = false;
    std::string propertyName = "_TintColor";

protected:
    void onCreate() override;
    void onEnable() override;

private:
    Material* material = nullptr;
};

/// Sets its renderer's own material colour when its node is enabled, optionally only the first time.
class SetColorPropertyOnEnable : public engine::Component {
public:
    engine::Color color = engine::kWhite;
    /// The main colour when empty.
    std::string colorProperty;
    bool onlyRunOnce = false;

protected:
    void onEnable() override;

private:
    bool ranAlready = false;
};

/// Puts its renderer's material at a place among the others.
class SetMeshRenderQueue : public engine::Component {
public:
    int renderQueue = 2999;
    bool useSharedMaterial = true;

    void ApplyChanges();

protected:
    void onStart() override { ApplyChanges(); }
};

/// Fades its renderer's material with the nearest group around it, as the widgets fade.
class RendererMatchCanvasAlpha : public engine::Component {
public:
    bool mapToOriginalAlpha = true;
    std::string colorProperty = "_TintColor";

    void ChangeAlpha();

protected:
    void onCreate() override;
    void onFrame() override { ChangeAlpha(); }

private:
    engine::Ref<engine::Group> canvasGroup;
    /// Magenta until read from the material.
    engine::Color originalColor{1, 0, 1, 1};
};

/// Keeps a light on exactly while a particle system, or one below it, still has particles alive.
class ParticleDependentDirectionLight : public engine::Component {
public:
    engine::Ref<engine::Particles> particleSystem;
    engine::Ref<Light> lightSource;

protected:
    void onLateFrame() override;
};

/// Gives the scene its own ambient light while its node is active, and puts the old one back after.
class ChangeAmbientLightWhileActive : public engine::Component {
public:
    engine::Color ambientLight{0.5f, 0.5f, 0.5f, 1};

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Color before;
};
