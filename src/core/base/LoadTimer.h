#pragma once

#include "core/base/MonoSingleton.h"

#include <map>

/// Named stopwatches for loading steps, kept across scenes.
class LoadTimer : public MonoSingletonSelfGenerating<LoadTimer> {
public:
    /// A title that is running already keeps its first start.
    void StartTimer(const std::string& title, bool stopOnLevelWasLoaded);
    void StopTimer(const std::string& title);
    /// One line for each stopped timer.
    const std::string& GetLoadTimeInfo() const { return loadTimes; }

protected:
    void onCreate() override { node().persist(); }
    void onSceneLoaded(int) override { levelWasLoaded = true; }
    void onFrame() override;

private:
    struct LoadTimerData {
        double startTime;
        bool stopOnLevelLoaded;
    };

    std::string loadTimes;
    std::map<std::string, LoadTimerData> timers;
    bool levelWasLoaded = false;
};
