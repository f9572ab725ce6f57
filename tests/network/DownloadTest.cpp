/*
 * Tests how files are fetched from the download service and when they may take the place of
 * packaged ones. fetchFile is tried directly against servers that fail, cut answers short or send
 * rubbish, and each time the folder and the readable content are checked for traces.
 * AsynDownload_QX_Helper is then run over frames, to see which files it asks for, in what order
 * and how often. A ScriptedWeb or a plain socket redirects the settings, so an address must be
 * built from them after that server exists.
 */
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <random>
#include <thread>

#include "ScriptedWeb.h"
#include "foundation/download/AsynDownload_QX_Helper.h"
#include "foundation/download/FileTransfer.h"
#include "foundation/text/FileString.h"
#include "protocol/Descriptor.h"
#include "server/sim/FishToll_QX_Gate.h"
#include "support/ServicesTest.h"

using engine::Files;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

class DownloadTest : public ServicesTest {
protected:
    DownloadTest() { FishSpace::FishToll_QX_Gate::LoadAllTollGateData(); }

    static std::string folder() { return Files::writableFolder() + "FishDownload/"; }

    // Reduces each noted request to its file name, in order of arrival. Repeats stay in the list,
    // so retries can be counted.
    static std::vector<std::string> namesAskedOf(ScriptedWeb& web) {
        std::vector<std::string> names;
        for (const auto& request : web.requests()) names.push_back(fs::path(request.path).filename());
        return names;
    }
};

TEST_F(DownloadTest, ADownloadedFileReplacesThePackagedOne) {
    const auto packagedChannels = Files::read("ChannelConfig.ini");
    // The packaged text with a section added still passes the check on content, and differs from
    // the original, so the test can tell which of the two is read.
    const std::string changed = *Files::read("ScoreConfig.ini") + "[NEW]\nkey=1\n";
    // The service is given this one file. ChannelConfig.ini is not offered and must therefore stay
    // as packaged.
    ASSERT_TRUE(Files::writePath(servicesFolder() + "downloads/ScoreConfig.ini", changed));

    AsynDownload_QX_Helper::share()->downloadCfg();
    run(1);
    EXPECT_EQ(Files::read("ScoreConfig.ini"), changed);
    EXPECT_EQ(Files::read("ChannelConfig.ini"), packagedChannels);
}

TEST_F(DownloadTest, AFailedTransferLeavesTheOldFileAndNothingElse) {
    ScriptedWeb web([](const httplib::Request& request, httplib::Response& response) {
        const std::string fault = request.get_param_value("fault");
        if (fault == "redirect") return response.set_redirect("/elsewhere");
        if (fault == "cut") {
            // Promises 100 bytes, sends 4 and then aborts by returning false, so the client sees a
            // body that ends early.
            return response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                return false;
            });
        }
        // A request without a fault gets 200, while a number such as "404" becomes the status
        // itself.
        response.status = fault.empty() ? 200 : std::stoi(fault);
        response.set_content("[old]\nnew=1", "text/plain");
    });
    writeContent("a.ini", "[old]");
    const std::string address = Settings::get().downloadService + "/dir/a.ini";

    for (const char* fault : {"404", "500", "redirect", "cut"}) {
        EXPECT_NE(fetchFile(address + "?fault=" + fault, folder()), FetchResult::Fetched) << fault;
        EXPECT_EQ(Files::read("a.ini"), "[old]") << fault;
        // The one entry is a.ini, so a failed transfer has left no partial file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder()), {}), 1) << fault;
    }
    // The query is not part of the stored name: a.ini?v=3 replaces a.ini.
    EXPECT_EQ(fetchFile(address + "?v=3", folder()), FetchResult::Fetched);
    EXPECT_EQ(Files::read("a.ini"), "[old]\nnew=1");

    // A folder with something in it stands where b.ini should go, and a file cannot be renamed
    // over that.
    fs::create_directories(folder() + "b.ini/occupied");
    EXPECT_EQ(fetchFile(Settings::get().downloadService + "/b.ini", folder()), FetchResult::Failed)
        << "the rename fails";
}

// A configuration that lost its end still parses and has every key: only a length that was given, and met, tells.
TEST_F(DownloadTest, ADownloadWhoseLengthIsNotGivenOrNotMetIsRefused) {
    const std::string whole = *Files::read("ScoreConfig.ini");
    const std::string cut = whole.substr(0, whole.size() - 6);
    // Makes sure that the check on content finds nothing wrong with the cut file. Otherwise the
    // refusals below could come from that check and would prove nothing about the length.
    ASSERT_TRUE(unfitBecause("ScoreConfig.ini", cut, whole).empty()) << "the cut file alone passes for whole";

    // Answers that end where the connection does, as a plain socket gives them.
    protocol::Descriptor listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system choose a free port, which getsockname reads back for the settings.
    sockaddr_in endpoint{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(endpoint);
    ASSERT_EQ(bind(listener.get(), reinterpret_cast<sockaddr*>(&endpoint), size), 0);
    ASSERT_EQ(listen(listener.get(), 8), 0);
    ASSERT_EQ(getsockname(listener.get(), reinterpret_cast<sockaddr*>(&endpoint), &size), 0);
    Settings::get().useServicesAt("127.0.0.1", 0, ntohs(endpoint.sin_port));
    // Declared after the listener, the thread is stopped and joined before the listener closes.
    // The poll gives up after 50 ms, so a request to stop is noticed soon even when nobody
    // connects.
    std::jthread server([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            pollfd waiting{listener.get(), POLLIN, 0};
            if (poll(&waiting, 1, 50) != 1) continue;
            const protocol::Descriptor link(accept(listener.get(), nullptr, nullptr));
            std::string request(4096, '\0');
            // A failed recv returns -1, which as a size would be enormous, so it is raised to 0.
            request.resize(std::max<ssize_t>(0, recv(link.get(), request.data(), request.size(), 0)));
            const bool sized = request.find("sized=1") != std::string::npos;
            std::string answer = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
            // With sized=1 the header promises the whole length while the body is 6 bytes shorter.
            // With sized=0 nothing but the closing of the connection marks the end.
            if (sized) answer += "Content-Length: " + std::to_string(whole.size()) + "\r\n";
            answer += "\r\n";
            // A HEAD request gets the headers alone, as HTTP demands.
            if (!request.starts_with("HEAD")) answer += cut;
            send(link.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    });

    const std::string address = Settings::get().downloadService + "/ScoreConfig.ini";
    for (const char* query : {"?sized=0", "?sized=1"}) {
        EXPECT_EQ(fetchFile(address + query, folder()), FetchResult::Failed) << query;
        EXPECT_FALSE(fs::exists(folder() + "ScoreConfig.ini")) << query;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder()), {}), 0) << query;
    }
}

// A login page of a public network, or a service that answers rubbish, says 200 too.
TEST_F(DownloadTest, AnAnswerThatIsNoConfigurationLeavesThePackagedOne) {
    const auto packaged = Files::read("ScoreConfig.ini");
    const auto packagedNotice = Files::read(FileString::getNoticeString());
    ASSERT_TRUE(packaged && packagedNotice);
    std::string body;
    ScriptedWeb web(
        [&body](const httplib::Request&, httplib::Response& response) { response.set_content(body, "text/plain"); });
    // The literal is split because a hex escape swallows the hex digits that follow it, and E is
    // one. The length is given so that the bytes are not measured by a terminator.
    const std::string rubbish(
        "\x06\xb5\xd2\x1c\x89\x0f\x8f\xcd\"\xd4\xfd"
        "E)g@\xde\xc4\xa3",
        18);
    for (const std::string& answer : {rubbish, std::string("<html><body>Sign in to the network</body></html>"),
                                      std::string("{\"code\":"), std::string()}) {
        body = answer;
        EXPECT_EQ(fetchFile(Settings::get().downloadService + "/ScoreConfig.ini", folder()), FetchResult::Failed);
        // The notice need not have sections, so a web page, broken JSON or an empty answer is
        // accepted for it. The unreadable bytes are refused even there.
        EXPECT_EQ(fetchFile(Settings::get().downloadService + "/" + FileString::getNoticeString(), folder()),
                  answer == rubbish ? FetchResult::Failed : FetchResult::Fetched)
            << "a notice is any text";
        EXPECT_EQ(Files::read("ScoreConfig.ini"), packaged);
        // Clears an accepted notice away, so that each answer starts from the same folder.
        std::filesystem::remove(folder() + FileString::getNoticeString());
    }
}

// Cut, emptied or overwritten with random bytes, as a service that went wrong might serve any of them.
TEST_F(DownloadTest, EveryDamagedConfigurationIsRefusedByNameAndThePackagedOneStays) {
    std::string body;
    ScriptedWeb web(
        [&body](const httplib::Request&, httplib::Response& response) { response.set_content(body, "text/plain"); });
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::minstd_rand luck(5);
    std::string random(512, ' ');
    for (char& byte : random) byte = static_cast<char>(luck());

    for (const char* name : {"GameConfig.ini", "ScoreConfig.ini", "StoreInfo.ini", "LockInfo.ini", "FishControl.ini",
                             "ChannelConfig.ini", "toll.ini", "toll.conf", "Question.ini", "QX_GoldStoreScore.ini",
                             "HolidayActive_New.ini", "DrillConfig.ini", "QX_GameTips.conf", "QX_toll1_fish.conf"}) {
        const std::string packaged = *Files::read(name);
        // Three kinds of damage: the first half of the file, nothing at all, and 512 random bytes.
        for (const std::string& damaged : {packaged.substr(0, packaged.size() / 2), std::string(), random}) {
            body = damaged;
            // The capture spans a single fetch, so the count below means one line of log for one
            // refusal.
            testing::internal::CaptureStderr();
            EXPECT_EQ(fetchFile(Settings::get().downloadService + "/" + name + ".zyjm", folder()), FetchResult::Failed);
            const std::string logged = testing::internal::GetCapturedStderr();
            EXPECT_THAT(logged, testing::HasSubstr(std::string("refused the download of ") + name)) << damaged.size();
            EXPECT_EQ(std::ranges::count(logged, '\n'), 1) << logged;
            // The refused download is kept neither under the plain name nor under the one with the
            // suffix, and the packaged text is still what is read.
            EXPECT_EQ(Files::read(name), packaged);
            EXPECT_FALSE(Files::exists(std::string(name) + ".zyjm"));
        }
        body = packaged + "[MORE]\nkey=1\n";
        EXPECT_EQ(fetchFile(Settings::get().downloadService + "/" + name + ".zyjm", folder()), FetchResult::Fetched)
            << "a whole one with more in it is taken";
        std::filesystem::remove(folder() + name + ".zyjm");
    }
}

TEST(DownloadCheck, ConfigurationIsTextAndAnIniFileHasASection) {
    // Each case gives a name, its content and whether it may be kept. The name decides how strict
    // the check is: .ini and .conf need text with a section, .txt needs readable text, and the
    // .png and .plist cases pass with content that is neither an image nor a list.
    const std::tuple<const char*, std::string, bool> cases[]{
        {"ScoreConfig.ini", "[SCORE]\nbase = 10\n", true},
        {"GameConfig.ini.zyjm", "; notes\r\n[GAME]\r\n", true},
        {"QX_toll1_fish.conf", "[1]\nPLIST_NAME=a.plist\n", true},
        {"ScoreConfig.ini", "base = 10\n", false},
        {"ScoreConfig.ini", "[[[[", false},
        {"ScoreConfig.ini", std::string("[A]\n\0", 5), false},
        {"Notice.txt", "\xe6\xac\xa2\xe8\xbf\x8e", true},  // UTF-8
        {"Notice.txt", "\xbb\xb6\xd3\xad", true},          // GBK
        {"Notice.txt", "\xbb\x0d\x80\x41", false},
        {"Notice.txt", "\x1b[2J", false},
        {"fish.png.zyjm", "\x89PNG\x00\x01", true},
        {"fish.plist", "data", true},
    };
    for (const auto& [name, data, fit] : cases) EXPECT_EQ(isFitToKeep(name, data), fit) << name << ": " << data;
}

TEST_F(DownloadTest, OnlyAFaultIsLogged) {
    // Runs one round of configuration downloads and counts the lines it writes to stderr.
    const auto linesLogged = [this] {
        testing::internal::CaptureStderr();
        AsynDownload_QX_Helper::share()->downloadCfg();
        run(1);
        return std::ranges::count(testing::internal::GetCapturedStderr(), '\n');
    };
    EXPECT_EQ(linesLogged(), 0) << "the service offers no files";
    {
        ScriptedWeb web([](const httplib::Request& request, httplib::Response& response) {
            // A 404 means that the service does not offer the file and stays quiet, whereas a 500
            // is a fault and is logged.
            response.status = request.path.ends_with("/ScoreConfig.ini") ? 500 : 404;
        });
        EXPECT_EQ(linesLogged(), 2) << "one file fails, and so does its retry";
    }
    // The scripted server is gone but the settings still name its port, so connections are
    // refused. One line covers the whole round instead of one for each file.
    EXPECT_EQ(linesLogged(), 1) << "the service is down";
}

TEST(DownloadName, NeverLeavesTheFolder) {
    // The folder is cut off first and the query after it: "a?b/../../c?d" leaves "c?d" and then
    // "c". Backslashes separate folders too, and a bare ".." gives an empty name.
    const std::pair<const char*, const char*> cases[]{
        {"http://host/dir/a.plist", "a.plist"},
        {"x.png?v=3", "x.png"},
        {"../../save.dat", "save.dat"},
        {"..\\..\\save.dat", "save.dat"},
        {"dir/..", ""},
        {"dir/", ""},
        {"a?b/../../c?d", "c"},
    };
    for (const auto& [address, name] : cases) EXPECT_EQ(storedNameOf(address), name) << address;
}

TEST_F(DownloadTest, EachConfigurationFileGetsOneRetryAndThePackageLacksNothing) {
    ScriptedWeb web([](const httplib::Request& request, httplib::Response& response) {
        // Names with the suffix fail and are asked for twice, while the plain ones succeed at the
        // first attempt. That makes nine requests for six files.
        response.status = request.path.ends_with(".zyjm") ? 404 : 200;
        // The packaged file with a section more, which takes its place.
        std::string name = fs::path(request.path).filename().string();
        // Takes off the 5 characters of ".zyjm" to find the packaged file.
        if (name.ends_with(".zyjm")) name.resize(name.size() - 5);
        response.set_content(Files::readIfPresent(name).value_or("") + "[DOWNLOADED]\n", "text/plain");
    });
    AsynDownload_QX_Helper::share()->downloadCfg();
    run(2);
    EXPECT_THAT(namesAskedOf(web),
                ElementsAre("GameConfig.ini.zyjm", "GameConfig.ini.zyjm", FileString::getNoticeString(),
                            "ChannelConfig.ini", "ScoreConfig.ini", "FishControl.ini.zyjm", "FishControl.ini.zyjm",
                            "StoreInfo.ini.zyjm", "StoreInfo.ini.zyjm"));
}

TEST_F(DownloadTest, MissingLevelFilesAreFetchedOnceAndAFailingLevelIsGivenUp) {
    ScriptedWeb web([](const httplib::Request& request, httplib::Response& response) {
        response.status = request.path.ends_with("/lost.plist") ? 404 : 200;
        response.set_content("data", "text/plain");
    });
    // Level 1 needs a list that the service answers with 404. Level 3 names the same list twice,
    // which must still lead to one request.
    writeContent("QX_toll1_fish.conf", "[1]\nPLIST_NAME=lost.plist\n");
    writeContent("QX_toll3_fish.conf", "[1]\nPLIST_NAME=fresh.plist\n[2]\nPLIST_NAME=fresh.plist\n");
    // With the picture already there, lost.plist is the one file of level 1 that is asked for.
    writeContent("lost.png", "present without its packed twin");

    AsynDownload_QX_Helper* downloader = AsynDownload_QX_Helper::share();
    // While stopped, nextFile sends no request; the queue moves again after start.
    downloader->stop();
    downloader->nextFile();
    run(0.1);
    EXPECT_THAT(namesAskedOf(web), IsEmpty());

    downloader->start();
    run(2);
    // The missing list is asked for 11 times before level 1 is given up. Only then does level 3
    // get its turn, with one request for its list and one for its picture.
    std::vector<std::string> expected(11, "lost.plist");
    expected.insert(expected.end(), {"fresh.plist", "fresh.png.zyjm"});
    EXPECT_EQ(namesAskedOf(web), expected);
    // The answer is true for the level that still lacks a file and false for the one that is now
    // complete.
    EXPECT_TRUE(downloader->checkTollResource(1));
    EXPECT_FALSE(downloader->checkTollResource(3));
}

}  // namespace
