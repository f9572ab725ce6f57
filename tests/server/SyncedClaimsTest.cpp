// A claim reaches the disk before the game shows it: the request that pays it returns only once each file of its
// commit, and the folder, were synced. A shot waits for no disk. The syncs are seen by this program's own fsync,
// which the game's calls reach before the C library's.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/storage/Files.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/ServerTest.h"

namespace {

bool recording = false;
std::set<std::string> synced;  // Plain names, without the suffix of a staged file; the folder as ".".

void note(int file) {
    if (!recording) return;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(file), error);
    if (error) return;
    if (std::filesystem::path(engine::Files::writableFolder()) == path / "") {
        synced.insert(".");
        return;
    }
    std::string name = path.filename();
    for (const std::string_view staged : {".prev.tmp", ".tmp", ".new"}) {
        if (name.ends_with(staged)) name.resize(name.size() - staged.size());
    }
    synced.insert(name);
}

}  // namespace

extern "C" int fsync(int file) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    note(file);
    return real(file);
}

extern "C" int fdatasync(int file) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    note(file);
    return real(file);
}

namespace {

class SyncedClaims : public ServerTest {
protected:
    // What was synced while the request ran, from a disk that has everything before it.
    std::set<std::string> syncedBy(const std::function<void()>& request) {
        engine::Files::syncSaves();
        synced.clear();
        recording = true;
        request();
        recording = false;
        return synced;
    }
};

// Each claim's files, with the coins of the settings file, and the folder that names them.
TEST_F(SyncedClaims, AClaimIsOnTheDiskWhenItsRequestReturns) {
    setCoins(100'000);
    const std::vector<std::pair<std::function<void()>, std::set<std::string>>> claims{
        {[this] {
             send(LobbyRequest::SignIn, SignInRequest{SignKind::Today, 0});
         },
         {"DailyLand.dat"}},
        {[this] { send(LobbyRequest::DrillStart, IndexRecord{0}); }, {"DrillGame.dat"}},
        {[this] { send(LobbyRequest::DrillSettle); }, {"DrillGame.dat"}},
    };
    for (const auto& [request, files] : claims) {
        const std::set<std::string> seen = syncedBy(request);
        for (const std::string& file : files) EXPECT_TRUE(seen.contains(file)) << file;
        EXPECT_TRUE(seen.contains("UserDefaults.json"));
        EXPECT_TRUE(seen.contains("."));
    }
}

TEST_F(SyncedClaims, AVipsDailyTopUpIsOnTheDiskWhenTheSeatIsTaken) {
    const int paid = VipLevel_QX_Helper::getMoneyByLevel(2);
    VipLevel_QX_Helper::share()->setPayMoney(paid);
    Server::getMeScore()->iPayMoney = paid;
    setCoins(100);
    const std::set<std::string> seen = syncedBy([this] { server.UserSitdown(kMe); });
    EXPECT_EQ(coins(), VipLevel_QX_Helper::share()->GetVipInitScore());
    for (const char* file : {"VipLevel.dat", "UserDefaults.json", "."}) EXPECT_TRUE(seen.contains(file)) << file;
}

TEST_F(SyncedClaims, AShotWaitsForNoDisk) {
    setCoins(100'000);
    EXPECT_EQ(syncedBy([this] { EXPECT_TRUE(fire(1)); }), std::set<std::string>{});
}

}  // namespace
