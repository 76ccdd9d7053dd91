#include "core/base/MonoSingleton.h"

#include "core/app/WordApp.h"
#include "core/base/LoadTimer.h"
#include "core/base/Logger.h"
#include "core/resources/WGResources.h"
#include "engine/base/Log.h"

namespace singleton {

void warnOfDuplicate(const engine::Component& newcomer, const engine::Component& existing) {
    engine::logWarning(newcomer.node().name + " - Another instance of this MonoSingleton already exists (" +
                       existing.node().name + ")");
}

void reportDuplicates(const std::string& type, const std::vector<engine::Component*>& instances) {
    std::string report;
    for (std::size_t index = 0; index < instances.size(); ++index) {
        const engine::Component* instance = instances[index];
        report += instance && !instance->destroying()
                      ? fmt::format("\n instances[{}] = {}", index, instance->node().name)
                      : fmt::format("\n instances[{}] is null", index);
    }
    D::LogOut(fmt::format("{} found: {} (more details below){}", type, instances.size(), report), D::vWarn);
}

engine::Node* instantiateTemplate(const std::string& type) {
    const std::string title = "CreateSingleton<" + type + ">";
    LoadTimer* timer = LoadTimer::Instance();
    if (timer)
        timer->StartTimer(title, true);
    const std::vector<std::string> paths = {WGResources::gameResourcesPath() + type,
                                            WGResources::gameResourcesPath() + type + "_" + WordApp::GamePathName(),
                                            std::string(WGResources::kTemplatesFolder) + "/" + type};
    engine::Template found;
    for (const std::string& path : paths)
        if ((found = engine::findTemplate(path)))
            break;
    if (!found) {
        engine::logError("Could not find " + paths.back() + " in resources.");
        return nullptr;
    }
    engine::Node* copy = nullptr;
    try {
        copy = &engine::instantiate(found);
    } catch (const std::exception&) {
        engine::logError("MonoSingletonInstantiateFromResources<" + type + "> could not be created!");
        return nullptr;
    }
    copy->name = type + " Singleton (self-instantiated)";
    if (timer)
        timer->StopTimer(title);
    return copy;
}

} // namespace singleton
