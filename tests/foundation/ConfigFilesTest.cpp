// The packaged configuration files are whole, and a damaged one is one clear error that names it.
#include <gmock/gmock.h>

#include <filesystem>
#include <random>

#include "engine/storage/Files.h"
#include "foundation/config/ConfigText.h"
#include "foundation/config/IniCache.h"
#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/config/Server_QX_Config.h"
#include "support/EngineTest.h"

using engine::Files;
namespace fs = std::filesystem;

namespace {

// Every configuration file of the package, by the name that the game reads it with.
std::vector<std::string> packagedConfigurations() {
    const fs::path root = fs::path(*Files::find("GameConfig.ini")).parent_path().parent_path();
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && ConfigText::isConfigName(entry.path().filename().string())) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

// The ways a file is damaged: cut in the middle, emptied, or overwritten with random bytes.
std::vector<std::pair<std::string, std::string>> damagedForms(const std::string& whole) {
    std::minstd_rand luck(17);
    std::string random(512, ' ');
    for (char& byte : random) byte = static_cast<char>(luck());
    return {{"cut", whole.substr(0, whole.size() / 2)}, {"empty", ""}, {"random", random}};
}

class ConfigFilesTest : public EngineTest {
protected:
    // A folder before the package's, as if the packaged files themselves had changed.
    void damagePackaged(const std::string& name, const std::string& text) {
        const std::string folder = Files::writableFolder() + "package-copy/";
        fs::create_directories(folder);
        ASSERT_TRUE(Files::writePath(folder + name, text));
        std::vector<std::string> paths = Files::searchPaths();
        if (paths.empty() || paths[0] != folder) paths.insert(paths.begin(), folder);
        Files::setSearchPaths(paths);
    }
};

TEST_F(ConfigFilesTest, EveryPackagedConfigurationParsesAndIsFound) {
    const std::vector<std::string> names = packagedConfigurations();
    EXPECT_GE(names.size(), 60u);
    for (const char* name :
         {"GameConfig.ini", "ScoreConfig.ini", "StoreInfo.ini", "LockInfo.ini", "FishControl.ini", "ChannelConfig.ini",
          "toll.ini", "toll.conf", "Question.ini", "QX_GoldStoreScore.ini", "HolidayActive_New.ini", "DrillConfig.ini",
          "QX_GameTips.conf", "QX_PlayerTips.conf", "QX_toll1_fish.conf", "toll1_task.ini"}) {
        EXPECT_THAT(names, testing::Contains(name));
    }
    for (const std::string& name : names) {
        const std::string text = *Files::read(name);
        EXPECT_EQ(ConfigText::faultOf(text), "") << name;
        // Whatever the game asks of it is there, or optional by design.
        const ReadIni_QX_Helper file(name);
        for (const auto& [section, keys] : ConfigText::layoutOf(text)) {
            for (const std::string& key : keys) file.GetValueStr(key, section);
        }
    }
    EXPECT_THAT(takeContentFaults(), testing::IsEmpty());
}

TEST_F(ConfigFilesTest, EachDamagedPackagedFileIsOneErrorNamingIt) {
    for (const std::string& name : packagedConfigurations()) {
        const std::string whole = *Files::read(name);
        const ConfigText::Layout layout = ConfigText::layoutOf(whole);
        for (const auto& [damage, text] : damagedForms(whole)) {
            damagePackaged(name, text);
            // The game reads its files by both readers; each asks for the keys that it needs.
            ClearConfInfo(name);
            const ReadIni_QX_Helper file(name);
            for (const auto& [section, keys] : layout) {
                for (const std::string& key : keys) {
                    file.GetValueStr(key, section);
                    GetStr(key, name, section);
                }
            }
            const std::vector<std::string> faults = takeContentFaults();
            ASSERT_EQ(faults.size(), 1u) << name << ", " << damage << ": " << testing::PrintToString(faults);
            EXPECT_THAT(faults[0], testing::HasSubstr(name)) << damage;
        }
        fs::remove_all(Files::writableFolder() + "package-copy/");
    }
}

TEST_F(ConfigFilesTest, AnEmptyGameConfigurationIsNamedInsteadOfGivingNoCoins) {
    damagePackaged("GameConfig.ini", "");
    Server_QX_Config::share()->loadcfg(true);
    EXPECT_THAT(takeContentFaults(), testing::ElementsAre(testing::HasSubstr("GameConfig.ini")));
}

}  // namespace
