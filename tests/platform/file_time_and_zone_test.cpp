// When a record was last written, and the local zone's offset from UTC, with and without daylight
// saving time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "support/temporary_directory.h"

namespace karunemo::platform {
namespace {

using testing::TemporaryDirectory;

TEST(ModificationTime, OfARegularFileAndOfNothingElse) {
    TemporaryDirectory directory;
    const auto record = directory.path() / u8"シールド開封結果.txt";
    testing::writeFile(record, "\r\n");
    // The two fields are the access and the modification time, in whole seconds. Setting them to a
    // fixed value makes the expected result exact, whenever the test runs.
    const utimbuf times{1'797'570'192, 1'797'570'192};
    ASSERT_EQ(utime(record.c_str(), &times), 0);
    EXPECT_EQ(modificationTime(record.u8string()), 1'797'570'192);

    const auto fifo = directory.path() / "fifo";
    // A FIFO exists and has a modification time of its own, so the empty result below has to come
    // from its type and not from a failed lookup.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(modificationTime(fifo.u8string()), std::nullopt);
    EXPECT_EQ(modificationTime(directory.path().u8string()), std::nullopt);
    EXPECT_EQ(modificationTime((directory.path() / "missing").u8string()), std::nullopt);
}

// Sets TZ for one test, and puts it back.
class ZoneChange {
  public:
    explicit ZoneChange(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // Copied into a string, because the setenv below may invalidate the pointer that
            // getenv returned.
            previous_ = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneChange() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            // An unset TZ means the system's default zone, while an empty one need not, so the two
            // are restored differently.
            unsetenv("TZ");
        }
        tzset();
    }
    ZoneChange(const ZoneChange&) = delete;
    ZoneChange& operator=(const ZoneChange&) = delete;

  private:
    std::optional<std::string> previous_;
};

TEST(LocalUtcOffset, FollowsTheZoneAndItsDaylightSavingTime) {
    {
        // POSIX writes the offset as what is added to local time to reach UTC, so "-9" lies east:
        // +32400 seconds.
        const ZoneChange zone("JST-9");
        EXPECT_EQ(localUtcOffsetAt(1'797'570'192), 9 * 3600);
    }
    {
        // Central Europe in 2026: +02:00 from 29 March 01:00 UTC to 25 October 01:00 UTC.
        const ZoneChange zone("CET-1CEST,M3.5.0,M10.5.0/3");
        // Each change is probed one second before and at its instant. The rules give local times:
        // 02:00 at +01:00 in March and 03:00 at +02:00 in October, both 01:00 UTC.
        EXPECT_EQ(localUtcOffsetAt(1'774'746'000 - 1), 3600);
        EXPECT_EQ(localUtcOffsetAt(1'774'746'000), 7200);
        EXPECT_EQ(localUtcOffsetAt(1'792'890'000 - 1), 7200);
        EXPECT_EQ(localUtcOffsetAt(1'792'890'000), 3600);
    }
    {
        const ZoneChange zone("UTC0");
        EXPECT_EQ(localUtcOffsetAt(0), 0);
    }
}

}  // namespace
}  // namespace karunemo::platform
