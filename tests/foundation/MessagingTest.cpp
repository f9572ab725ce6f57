/*
 * Checks the notification centre and the payload that lobby data travels in. Listeners add a
 * letter to one shared string, so its content shows who was called and in what order, also when
 * targets are removed, destroyed or added in the middle of a post.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "foundation/lobby/Payload.h"
#include "foundation/notify/Notification_QX_Center.h"

using engine::Object;

namespace {

class Notifications : public testing::Test {
protected:
    template <class Target>
    void listen(Target* target, const char* name, char mark) {
        center.addObserver(target, name, [this, mark] { heard += mark; });
    }

    Notification_QX_Center center;
    Object first, second;
    std::string heard;
};

TEST_F(Notifications, GoToEachTargetOnceInTheOrderOfRegistration) {
    listen(&second, "Ping", 'a');
    listen(&first, "Ping", 'b');
    // The same target and name again is ignored, so 'x' is never heard, while "ping" is another
    // name. The first post gives "ab" and the second, without the second target, one more "b".
    listen(&second, "Ping", 'x');
    listen(&second, "ping", 'y');
    center.postNotification("Ping");
    center.removeObserver(&second);
    center.postNotification("Ping");
    center.postNotification("ping");
    EXPECT_EQ(heard, "abb");
}

TEST_F(Notifications, APostStillCallsTheRemovedButNotTheDestroyedOrTheAdded) {
    auto doomed = std::make_unique<Object>();
    auto model = std::make_unique<int>();
    Object late;
    // The first listener changes the list while it is being walked. The second target still lives
    // and hears this last post; the destroyed Object and the removed int, which is no Object, do
    // not, and the late one waits for the next post.
    center.addObserver(&first, "Ping", [&] {
        center.removeObserver(&first);
        center.removeObserver(&second, "Ping");
        center.removeObserver(model.get());
        doomed.reset();
        listen(&late, "Ping", 'L');
    });
    listen(doomed.get(), "Ping", 'x');
    listen(model.get(), "Ping", 'y');
    listen(&second, "Ping", 'r');

    center.postNotification("Ping");
    EXPECT_EQ(heard, "r");
    center.postNotification("Ping");
    EXPECT_EQ(heard, "rL");
}

TEST_F(Notifications, ANewTargetAtADeadOnesAddressIsHeard) {
    std::optional<Object> target(std::in_place);
    listen(&*target, "Ping", 'x');
    // emplace destroys the old Object and builds a new one in the same storage, so telling targets
    // apart by address alone would take the new one for a duplicate.
    listen(&target.emplace(), "Ping", 'a');
    center.postNotification("Ping");
    EXPECT_EQ(heard, "a");
}

TEST_F(Notifications, CarryAValueThatOnlyReadsAsWhatItIs) {
    struct Reader {
        // The -1 is what comes back when the notice carries no number: the text "7" is not
        // converted.
        void read(const Notification& notification) { numbers.push_back(notification.number(-1)); }
        std::vector<int> numbers;
    } reader;
    center.addObserver(&reader, "Ping", &Reader::read);
    center.postNotification("Ping", uint16_t{7});
    center.postNotification("Ping", "7");
    center.postNotification("Ping");
    EXPECT_EQ(reader.numbers, (std::vector{7, -1, -1}));
}

TEST(Payload, GivesOnlyARecordThatFits) {
    struct Pair {
        int32_t a, b;
    };
    struct Text {
        std::string text;
    };
    struct Lookalike {
        char bytes[sizeof(Text)];
    };
    const Pair pair{1, 2};
    const Text text{"order"};
    const Lookalike lookalike{};

    // The payload points at the caller's record and does not copy it, so the record must outlive
    // it.
    EXPECT_EQ(Payload(pair).as<Pair>(), &pair);
    EXPECT_EQ(Payload(&pair, sizeof pair - 1).as<Pair>(), nullptr);
    EXPECT_EQ(Payload().as<Pair>(), nullptr);
    EXPECT_EQ(Payload(text).as<Text>(), &text);
    // Both types have the same size, so size alone cannot decide: the type must match as well.
    EXPECT_EQ(Payload(text).as<Lookalike>(), nullptr);
    EXPECT_EQ(Payload(lookalike).as<Text>(), nullptr);
}

}  // namespace
