// Decides what to download: first the configuration files, then, level by level, the pictures that are missing.
// The download folder stands first among the search paths, so a downloaded file replaces the packaged one.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "foundation/download/AsynDownload_QX_Callback.h"
#include "server/sim/SingleFishInfo.h"

class AsynDownload_QX_Thread;

class AsynDownload_QX_Helper : public AsynDownload_QX_Callback {
public:
    static AsynDownload_QX_Helper* share();

    // Fetches every configuration file, or the game configuration alone; one that fails is tried once more.
    void downloadCfg();
    void downloadCfg_1();

    // Hands one file to the worker. Of a whole address, only the name counts.
    void download(const std::string& name);

    // Starts the next file, unless one is in transfer; false when none was started.
    bool nextFile();

    void start();
    void stop();
    bool checkStart() const { return m_started; }
    bool getDownCallback() const { return m_filesInTransfer == 0; }

    // Whether any picture of the level is missing.
    bool checkTollResource(int level) { return !missingFilesOf(level).empty(); }

    static bool checkCfgpath(const std::string& address);
    static void cleanLocalNoticString();

    void downloadFinish(const std::string& address, bool ok) override;
    bool checkUpdate(const std::string& name) override;

private:
    AsynDownload_QX_Helper();

    static void setSearchPath();
    void downloadConfiguration(const std::vector<std::string>& names);
    void retryLater(const std::string& name);
    void listNextPart();
    std::deque<std::string> missingFilesOf(int level);
    std::deque<std::string> missingFrom(const std::vector<std::string>& names);

    AsynDownload_QX_Thread& m_worker;
    bool m_started = true;
    int m_filesInTransfer = 0;
    std::deque<std::string> m_queue;
    std::map<std::string, int> m_configRetriesLeft;
    int m_level = 0;  // The last one whose files were listed.
    int m_levelFailures = 0;
    // The next level's listing so far: the parts done, and the fish that they found.
    struct Listing {
        int part = 0;
        std::vector<FishSpace::SingleFishInfo> fish;
    } m_listing;
    bool m_listingGoesOn = false;  // Its next part comes in the next frame.
};
