// Starts the analytics service once per run and records the app-open event, the only event this game
// sends. When the service reports its dependencies unavailable, analytics stays off for the run.
#pragma once

#include <memory>

#include "core/Singleton.h"
#include "services/IAnalyticsService.h"

namespace koikoi {

class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    using DependencyStatus = IAnalyticsService::DependencyStatus;
    static constexpr int kSessionTimeoutSeconds = 30 * 60;

    void SetService(std::unique_ptr<IAnalyticsService> service) { _service = std::move(service); }
    IAnalyticsService* Service() { return _service.get(); }

    // When the manager starts; a second call in the same run does nothing.
    void Start();

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool IsInitialized() const { return _initialized; }

private:
    void OnDependencies(DependencyStatus status);
    void InitializeAnalytics();

    std::unique_ptr<IAnalyticsService> _service;
    bool _started = false;
    bool _initialized = false;
};

}  // namespace koikoi
