// Asks the platform's in-app review prompt to appear (the start-up does so on the 20th start). The
// request runs as a routine over the service's answers: request a flow, and when the answer carries no
// error, launch it and wait until it has finished.
#pragma once

#include <memory>

#include "core/Singleton.h"
#include "services/IReviewService.h"

namespace koikoi {

class StoreReviewManager : public Singleton<StoreReviewManager> {
public:
    void SetService(std::unique_ptr<IReviewService> service) { _service = std::move(service); }
    IReviewService* Service() { return _service.get(); }

    void RequestReview();
    // Review routines started and not yet ended.
    int RunningRequests() const { return _running; }

private:
    std::unique_ptr<IReviewService> _service;
    int _running = 0;
};

}  // namespace koikoi
