/*
 * Chains the two review steps through callbacks, with _running raised once per request and lowered
 * at whichever step ends it.
 */
#include "services/StoreReviewManager.h"

#include "core/Log.h"

namespace koikoi {

void StoreReviewManager::RequestReview() {
    if (!_service) {
        Log::Info("Store review: no review service");
        return;
    }
    // Raised first, since the service may answer before RequestReviewFlow returns.
    ++_running;
    _service->RequestReviewFlow([this](const IReviewService::FlowRequest& answer) {
        if (!answer.flow || !answer.error.empty()) {
            --_running;  // an error ends the routine without a message
            return;
        }
        _service->LaunchReviewFlow(*answer.flow, [this] { --_running; });
    });
}

}  // namespace koikoi
