// The overlay canvas of the local advertisements, on a node of the persistent scene: it keeps the
// delayed answers of the local service and the nodes of the banner and full-screen showings.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace koikoi {

class LocalAdsOverlay : public engine::Component {
public:
    // Creates the overlay node with its canvas in the persistent scene of the current runtime.
    static LocalAdsOverlay& Create(int sortOrder);

    // Runs `action` after `seconds` of real time, unless the overlay is destroyed first.
    void Later(double seconds, std::function<void()> action);
    size_t PendingCount() const { return _pending.size(); }

    // Node under which the advertisements put their pictures.
    engine::Node& Root() { return GetNode(); }

protected:
    void Update() override;

private:
    struct Pending {
        double at;
        std::function<void()> action;
    };
    std::vector<Pending> _pending;
    double _clock = 0;
};

}  // namespace koikoi
