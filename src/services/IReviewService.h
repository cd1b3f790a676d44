// The platform's in-app review prompt: a review flow is requested first and, when the request succeeds,
// launched. Whether the prompt really appears is the platform's decision.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace koikoi {

class IReviewService {
public:
    // The answer to a request: a flow to launch, or an error.
    struct FlowRequest {
        std::optional<int> flow;
        std::string error;
    };
    using RequestCallback = std::function<void(const FlowRequest&)>;
    using LaunchCallback = std::function<void()>;

    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(RequestCallback done) = 0;
    virtual void LaunchReviewFlow(int flow, LaunchCallback finished) = 0;
};

}  // namespace koikoi
