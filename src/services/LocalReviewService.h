// The review prompt of the desktop: there is no store to rate the game in, so a request is recorded in
// the game's SQLite database (table "review_requests": the time of the request and of its launch) and
// logged. A request that cannot be recorded answers with an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "services/IReviewService.h"
#include "services/ServiceDatabase.h"

namespace koikoi {

class LocalReviewService : public IReviewService {
public:
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Clock = std::function<std::int64_t()>;

    explicit LocalReviewService(std::filesystem::path databaseFile, Clock clock = SystemClock,
                                ServiceDatabase::Options options = {});

    void RequestReviewFlow(RequestCallback done) override;
    void LaunchReviewFlow(int flow, LaunchCallback finished) override;

    // The recorded requests, oldest first (for tests and support).
    struct Request {
        std::int64_t requested = 0;
        std::int64_t launched = 0;  // 0 when the flow was not launched
    };
    std::vector<Request> Requests();

    static std::int64_t SystemClock();

private:
    ServiceDatabase* Database();

    std::filesystem::path _databaseFile;
    Clock _clock;
    ServiceDatabase::Options _options;
    std::unique_ptr<ServiceDatabase> _db;
};

}  // namespace koikoi
