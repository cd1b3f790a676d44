/*
 * Brings analytics up in a fixed order: Start asks the service for its readiness, and only an
 * available service is configured and sent the opening event. The service must be set before
 * Start, because a later call returns at once.
 */
#include "services/AnalyticsManager.h"

#include <string>

#include "core/Log.h"

namespace koikoi {

void AnalyticsManager::Start() {
    if (_started) return;
    _started = true;
    Log::Info("Analytics: starting");
    if (!_service) {
        OnDependencies(DependencyStatus::UnavailableMissing);
        return;
    }
    // The callback holds this and may run later, so the manager must still exist then.
    _service->CheckAndFixDependencies([this](DependencyStatus status) { OnDependencies(status); });
}

void AnalyticsManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        Log::Info("Analytics: dependencies available");
        InitializeAnalytics();
    } else {
        Log::Info("Analytics: dependencies not available, analytics stays off");
        Log::Error("Could not resolve all analytics dependencies: " +
                   std::string(DependencyStatusName(status)));
    }
}

void AnalyticsManager::InitializeAnalytics() {
    Log::Info("!!!Enabling data collection.");
    // Collection is switched on before the event below, since a service may drop events while it
    // is off.
    _service->SetAnalyticsCollectionEnabled(true);
    Log::Info("!!!Set user properties.");
    _service->SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    _initialized = true;
    _service->LogEvent("app_open");
}

}  // namespace koikoi
