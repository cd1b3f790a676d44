// The scene side of the platform services: each installs the local back end of its service (in the
// game's data directory) on first start and starts the logic once per run.
#pragma once

#include "frame/SingletonBehaviour.h"

namespace koikoi::frame {

// The games service: sign-in, leaderboards.
class SocialManager : public SingletonBehaviour<SocialManager> {
protected:
    void Init() override;
    void Start() override;
};

// Analytics: started once per run, so the app-open event is sent once.
class AnalyticsManager : public SingletonBehaviour<AnalyticsManager> {
protected:
    void Init() override;
    void Start() override;
};

// The store-review prompt.
class StoreReviewManager : public SingletonBehaviour<StoreReviewManager> {
public:
    void RequestReview();

protected:
    void Init() override;
};

}  // namespace koikoi::frame
