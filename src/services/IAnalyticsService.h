// The platform's analytics service as the game uses it.
#pragma once

#include <functional>
#include <string_view>

namespace koikoi {

class IAnalyticsService {
public:
    // The service's readiness, as its dependency check reports it.
    enum class DependencyStatus : int {
        Available = 0,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~IAnalyticsService() = default;

    // Checks (and where possible repairs) what the service needs; the answer arrives on the main thread,
    // possibly later.
    virtual void CheckAndFixDependencies(DependencyCallback done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutDuration(int seconds) = 0;
    virtual void LogEvent(std::string_view name) = 0;
};

std::string_view DependencyStatusName(IAnalyticsService::DependencyStatus status);

}  // namespace koikoi
