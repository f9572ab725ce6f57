#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/PendingWork.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveTogether.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"

using namespace engine;

namespace {

// A claim's synced commit lands on the writer's thread; the claim hears of it at the end of the next frame.
class LandingTest : public EngineTest {
protected:
    std::string onDisk(std::string_view name) const {
        return Files::readPath(Files::writableFolder() + std::string(name)).value_or("-");
    }
    std::vector<std::string> disk(const std::vector<std::string>& names) const {
        std::vector<std::string> texts;
        for (const std::string& name : names) texts.push_back(onDisk(name));
        return texts;
    }
    // Told to the claim, with what the disk held when it was.
    struct Told {
        bool landed;
        std::vector<std::string> onDisk;
    };
    std::function<void(bool)> record(std::vector<Told>& told, const std::vector<std::string>& names) {
        return [this, &told, names](bool landed) { told.push_back({landed, disk(names)}); };
    }
};

// The claim's frame goes on without the disk: the commit is not landed at once, the claim is told nothing in it, and
// the game reads what it asked for. At the end of the next frame the claim learns that its prize and mark are on disk;
// saves made after the claim in its frame land after it, not with it (by then too, on a disk fast enough).
TEST_F(LandingTest, AClaimIsToldAFrameLaterThatItsCommitLanded) {
    ASSERT_TRUE(Files::writeSave("prize.dat", "p0"));
    const size_t atOnce = Files::commitsLandedAtOnce();
    std::vector<Told> told;
    {
        SaveTogether claim(true);
        // A save at once within the claim waits for its end, as a purchase's record does.
        EXPECT_TRUE(Files::writeSave("prize.dat", "p1"));
        Files::queueSave("mark.dat", "m1");
        claim.commitThen(record(told, {"prize.dat", "mark.dat"}));
    }
    EXPECT_EQ(Files::commitsLandedAtOnce(), atOnce);
    EXPECT_EQ(Files::readSave("prize.dat"), "p1");
    Files::queueSave("shot.dat", "s1");
    Files::endFrame();
    EXPECT_TRUE(told.empty());
    Files::endFrame();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].landed);
    EXPECT_EQ(told[0].onDisk, (std::vector<std::string>{"p1", "m1"}));
    Files::endFrame();
    Files::endFrame();
    EXPECT_EQ(onDisk("shot.dat"), "s1");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(Files::commitsLandedAtOnce(), atOnce);
}

// What the claim does once told (its next step, itself a claim) is told a frame later again; a commit at once made
// while a claim lands waits for it and lands after it.
TEST_F(LandingTest, TheNextStepOfAClaimLandsAfterIt) {
    std::vector<Told> told;
    std::vector<std::string> order;
    Files::queueSave("step.dat", "1");
    Files::syncSavesThen([&](bool landed) {
        order.push_back("first");
        EXPECT_TRUE(landed);
        Files::queueSave("step.dat", "2");
        Files::syncSavesThen([&](bool again) {
            order.push_back("second");
            told.push_back({again, disk({"step.dat", "other.dat"})});
        });
    });
    EXPECT_TRUE(Files::writeSave("other.dat", "o1"));
    EXPECT_EQ(disk({"step.dat", "other.dat"}), (std::vector<std::string>{"1", "o1"}));
    Files::endFrame();
    Files::endFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Files::endFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].landed);
    EXPECT_EQ(told[0].onDisk, (std::vector<std::string>{"2", "o1"}));
}

// Within an outer SaveTogether the claim's commit is the outer one's: nothing lands before it ends, and the claim
// hears of the outer commit's landing a frame later, whether the outer one landed on the writer's thread or at once.
TEST_F(LandingTest, AClaimWithinAnotherLandsWithIt) {
    for (const bool outerOnWriter : {true, false}) {
        SCOPED_TRACE(outerOnWriter ? "outer on the writer's thread" : "outer at once");
        const std::string text = outerOnWriter ? "w" : "o";
        std::vector<Told> told;
        {
            SaveTogether outer;
            Files::queueSave("outer.dat", text);
            {
                SaveTogether inner(true);
                EXPECT_TRUE(Files::writeSave("inner.dat", text));
                inner.commitThen(record(told, {"inner.dat", "outer.dat"}));
            }
            Files::syncSavesThen(record(told, {"inner.dat", "outer.dat"}));
            EXPECT_NE(onDisk("inner.dat"), text);
            if (outerOnWriter) {
                outer.commitThen(record(told, {"inner.dat", "outer.dat"}));
            } else {
                EXPECT_TRUE(outer.commit());
                EXPECT_EQ(disk({"inner.dat", "outer.dat"}), (std::vector<std::string>{text, text}));
            }
        }
        EXPECT_TRUE(told.empty());
        Files::endFrame();
        Files::endFrame();
        ASSERT_EQ(told.size(), outerOnWriter ? 3u : 2u);
        for (const Told& one : told) {
            EXPECT_TRUE(one.landed);
            EXPECT_EQ(one.onDisk, (std::vector<std::string>{text, text}));
        }
    }
}

// An outer one that goes out of scope, as a request's does, keeps a claim within it on the writer's thread: nothing
// lands at once, and the claim hears of the whole commit's landing a frame later.
TEST_F(LandingTest, AClaimWithinARequestThatEndsStaysOnTheWriter) {
    const size_t atOnce = Files::commitsLandedAtOnce();
    std::vector<Told> told;
    {
        SaveTogether request;
        EXPECT_TRUE(Files::writeSave("request.dat", "r1"));
        SaveTogether claim(true);
        Files::queueSave("charge.dat", "c1");
        claim.commitThen(record(told, {"request.dat", "charge.dat"}));
    }
    EXPECT_EQ(Files::commitsLandedAtOnce(), atOnce);
    Files::endFrame();
    Files::endFrame();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].landed);
    EXPECT_EQ(told[0].onDisk, (std::vector<std::string>{"r1", "c1"}));
}

// A claim that comes while the writer still has a frame's commit does not wait for it on the game's thread: its
// commit goes once the writer is free, synced, and the claim is told a frame later as ever, with its prize and the
// frame's commit before it on disk. The writer is held inside the frame's commit until the claim has returned, or,
// should the claim wait for it, until a generous deadline lets it go.
TEST_F(LandingTest, AClaimDoesNotWaitForTheFrameCommitBeforeIt) {
    ASSERT_TRUE(Files::writeSave("prize.dat", "p0"));
    Files::endFrame();
    std::mutex mutex;
    std::condition_variable changed;
    bool inside = false, released = false;
    Files::watchCommitSteps([&](int) {
        std::unique_lock lock(mutex);
        inside = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    Files::queueSave("shot.dat", "s1");
    Files::endFrame();
    std::thread deadline([&] {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return inside; });
        changed.wait_for(lock, std::chrono::seconds(30), [&] { return released; });
        released = true;
        changed.notify_all();
    });

    std::vector<Told> told;
    {
        SaveTogether claim(true);
        Files::queueSave("prize.dat", "p1");
        claim.commitThen(record(told, {"shot.dat", "prize.dat"}));
    }
    Files::queueSave("shot.dat", "s2");
    bool waited = false;
    {
        std::unique_lock lock(mutex);
        waited = released;
        released = true;
        changed.notify_all();
    }
    deadline.join();
    EXPECT_FALSE(waited);
    EXPECT_EQ(Files::readSave("prize.dat"), "p1");
    Files::endFrame();
    EXPECT_TRUE(told.empty());
    Files::endFrame();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].landed);
    EXPECT_EQ(told[0].onDisk[1], "p1");
    EXPECT_TRUE(Files::finishSaves());
    Files::watchCommitSteps({});
    EXPECT_EQ(disk({"shot.dat", "prize.dat", "prize.dat.prev"}), (std::vector<std::string>{"s2", "p1", "p1"}));
}

// Holds the writer's thread inside the commit that it takes next, until let go (or a generous deadline passes, should
// the game's thread wait for it).
class HeldWriter {
public:
    HeldWriter() {
        Files::watchCommitSteps([this](int) {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
        });
    }
    ~HeldWriter() {
        letGo();
        Files::finishSaves();
        Files::watchCommitSteps({});
    }
    void letGo() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

// A claim behind a frame's commit lands, synced and with both generations of its saves alike, whatever comes before
// its commit is handed over: a frame's end with the writer free, a save at once, the game going to the background or
// leaving, a second claim, or the frame's commit failing first (the claim's commit then carries it). The claim is told
// a frame later as ever, with its prize on disk.
TEST_F(LandingTest, AClaimBehindAFrameLandsWhateverComesFirst) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Told>& told)> meanwhile;
        bool frameFails = false;
    };
    const std::vector<Case> cases = {
        {"the next frame's end", [](std::vector<Told>&) {}},
        {"a save at once", [](std::vector<Told>&) { ASSERT_TRUE(Files::writeSave("other.dat", "o1")); }},
        {"the background", [](std::vector<Told>&) { Files::syncSaves(); }},
        {"leaving", [](std::vector<Told>&) { ASSERT_TRUE(Files::finishSaves()); }},
        {"a second claim",
         [this](std::vector<Told>& told) {
             Files::queueSave("other.dat", "o1");
             Files::syncSavesThen(record(told, {"other.dat", "other.dat.prev"}));
         }},
        {"a failed frame's commit", [](std::vector<Told>&) { Files::savesFailedSince(0); }, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const std::string prize = std::string(item.name) + ".dat";
        ASSERT_TRUE(Files::writeSave(prize, "p0"));
        ASSERT_TRUE(Files::writeSave("other.dat", "o0"));
        ASSERT_TRUE(Files::finishSaves());
        // The frame that committed at once ends with its own commit, before the writer is held.
        Files::endFrame();
        const std::string shot = item.frameFails ? std::string(1000, 's') : "s1";
        std::vector<Told> told;
        {
            HeldWriter writer;
            onFullDisk(
                [&] {
                    Files::queueSave("shot.dat", shot);
                    Files::endFrame();
                    {
                        SaveTogether claim(true);
                        Files::queueSave(prize, "p1");
                        claim.commitThen(record(told, {prize, prize + ".prev", "shot.dat"}));
                    }
                    writer.letGo();
                    item.meanwhile(told);
                },
                item.frameFails ? 100 : RLIM_INFINITY);
            Files::endFrame();
            Files::endFrame();
        }
        ASSERT_FALSE(told.empty());
        for (const Told& claim : told) EXPECT_TRUE(claim.landed);
        EXPECT_EQ(told[0].onDisk, (std::vector<std::string>{"p1", "p1", shot}));
        if (told.size() > 1) {
            EXPECT_EQ(told[1].onDisk, (std::vector<std::string>{"o1", "o1"}));
        }
    }
}

// A commit that cannot land tells the claim so, a frame later as well, and changes nothing on disk; it stays held, so
// that the claim lands whole with a later commit once there is room.
TEST_F(LandingTest, AClaimThatCannotLandIsToldSo) {
    ASSERT_TRUE(Files::writeSave("prize.dat", "p0"));
    ASSERT_TRUE(Files::writeSave("mark.dat", "m0"));
    std::vector<Told> told;
    onFullDisk(
        [&] {
            SaveTogether claim(true);
            Files::queueSave("prize.dat", std::string(1000, 'p'));
            Files::queueSave("mark.dat", "m1");
            claim.commitThen(record(told, {"prize.dat", "mark.dat"}));
            Files::endFrame();
            Files::endFrame();
        },
        100);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].landed);
    EXPECT_EQ(told[0].onDisk, (std::vector<std::string>{"p0", "m0"}));
    EXPECT_FALSE(Files::isSaved("mark.dat"));
    EXPECT_TRUE(Files::finishSaves());
    EXPECT_EQ(disk({"prize.dat", "mark.dat"}), (std::vector<std::string>{std::string(1000, 'p'), "m1"}));
}

// Landing every frame, as the sweeps that count on what lies on the disk at each call play, nothing on the disk runs
// beside anything else: a request that the frame handed over is answered before the frame's commit is handed, and a
// frame's commit and a claim's are on the disk before the game's thread goes on, the claim told a frame later still.
TEST_F(LandingTest, LandingEveryFrameRunsNothingOnTheDiskSideBySide) {
    Files::landEveryFrame(true);
    std::optional<PendingWork> request(std::in_place);
    std::string diskWhenAnswered;
    std::thread service([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        diskWhenAnswered = onDisk("shot.dat");
        request.reset();
    });
    Files::queueSave("shot.dat", "s1");
    Files::endFrame();
    service.join();
    EXPECT_EQ(diskWhenAnswered, "-");
    EXPECT_EQ(onDisk("shot.dat"), "s1");

    std::vector<Told> told;
    Files::queueSave("prize.dat", "p1");
    Files::syncSavesThen(record(told, {"prize.dat"}));
    EXPECT_EQ(onDisk("prize.dat"), "p1");
    Files::endFrame();
    EXPECT_TRUE(told.empty());
    Files::endFrame();
    Files::landEveryFrame(false);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].landed);
}

}  // namespace
