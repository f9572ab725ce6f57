// Loads tidelorn-services on loopback as a tester would, and prints what a well-behaved client saw: stalled crowds,
// the open-file limit, clients that never read, floods of state, lenient requests, a busy rank board, the cost of a
// report and a booking among 10,000 records, and bookings under kills. Every loop
// ends by itself. Built and run by tools/services-load.
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/Descriptor.h"
#include "protocol/LobbyCommands.h"
#include "protocol/PacketCodec.h"

using namespace std::chrono;
using protocol::Descriptor;
namespace fs = std::filesystem;

namespace {

struct Server {
    pid_t pid = -1;
    uint16_t tcp = 0, http = 0;
    fs::path folder;

    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Starts the services on free ports, with at most `files` descriptors and `memory` bytes of address space when they
// are not 0; false when they did not start.
bool tryLaunch(Server& server, const std::string& binary, const fs::path& folder, rlim_t files = 0, rlim_t memory = 0) {
    server.folder = folder;
    fs::create_directories(folder / "downloads");
    int out[2];
    if (pipe(out) != 0) std::exit(2);
    server.pid = fork();
    if (server.pid == 0) {
        if (files) {
            const rlimit limit{files, files};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        if (memory) {
            const rlimit limit{memory, memory};
            setrlimit(RLIMIT_AS, &limit);
        }
        dup2(out[1], STDOUT_FILENO);
        const int log = open((folder / "stderr.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, STDERR_FILENO);
        execl(binary.c_str(), binary.c_str(), "--data-dir", folder.c_str(), "--tcp-port", "0", "--http-port", "0",
              nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    // "Play with: tidelorn --services 127.0.0.1:TCP:HTTP --booking-key FILE"
    const size_t at = line.find("127.0.0.1:");
    if (at == std::string::npos) {
        waitpid(server.pid, nullptr, 0);
        server.pid = -1;
        return false;
    }
    unsigned tcp = 0, http = 0;
    std::sscanf(line.c_str() + at, "127.0.0.1:%u:%u", &tcp, &http);
    server.tcp = tcp;
    server.http = http;
    return true;
}

void launch(Server& server, const std::string& binary, const fs::path& folder, rlim_t files = 0) {
    if (!tryLaunch(server, binary, folder, files)) {
        std::cerr << "the services did not start\n";
        std::exit(2);
    }
}

Descriptor connectTo(uint16_t port, bool wait = true, int receiveBuffer = 0) {
    Descriptor link(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0));
    if (receiveBuffer) setsockopt(link.get(), SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    const sockaddr_in endpoint{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if (connect(link.get(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof(endpoint)) != 0 &&
        errno != EINPROGRESS) {
        return Descriptor();
    }
    return link;
}

// All that comes until the peer closes, or within the patience.
std::string readAll(int socket, milliseconds patience) {
    std::string answer;
    const auto until = steady_clock::now() + patience;
    char buffer[65536];
    while (steady_clock::now() < until) {
        pollfd readable{socket, POLLIN, 0};
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (poll(&readable, 1, std::max<int>(1, left)) != 1) break;
        const ssize_t count = recv(socket, buffer, sizeof(buffer), 0);
        if (count <= 0) break;
        answer.append(buffer, count);
    }
    return answer;
}

struct Answer {
    int status = 0;  // 0 when none came.
    milliseconds took{};
    std::string body;
};

Answer ask(uint16_t port, const std::string& request, milliseconds patience = milliseconds(5000)) {
    const auto start = steady_clock::now();
    const Descriptor link = connectTo(port);
    Answer answer;
    if (!link || send(link.get(), request.data(), request.size(), MSG_NOSIGNAL) != std::ssize(request)) return answer;
    const std::string text = readAll(link.get(), patience);
    answer.took = duration_cast<milliseconds>(steady_clock::now() - start);
    if (text.starts_with("HTTP/1.1 ")) answer.status = std::atoi(text.c_str() + 9);
    if (const size_t end = text.find("\r\n\r\n"); end != std::string::npos) answer.body = text.substr(end + 4);
    return answer;
}

std::string get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

std::string post(const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// The lobby's answer to one request on a connection of its own; none when it did not come within the patience.
std::optional<protocol::Packet> askLobby(uint16_t port, const protocol::Packet& request, milliseconds& took,
                                         milliseconds patience = milliseconds(5000)) {
    const auto start = steady_clock::now();
    const Descriptor link = connectTo(port);
    auto codec = protocol::PacketCodec::forClient({}, 7);
    const protocol::Bytes bytes = codec.encode(request);
    if (!link || send(link.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) return {};
    const auto until = start + patience;
    uint8_t buffer[8200];
    while (steady_clock::now() < until) {
        pollfd readable{link.get(), POLLIN, 0};
        if (poll(&readable, 1, std::max<int>(1, duration_cast<milliseconds>(until - steady_clock::now()).count())) != 1)
            break;
        const ssize_t count = recv(link.get(), buffer, sizeof(buffer), 0);
        if (count <= 0) break;
        for (protocol::Packet& packet : codec.decode(std::span(buffer, count))) {
            if (packet.mainId == protocol::kMainLobby) {
                took = duration_cast<milliseconds>(steady_clock::now() - start);
                return packet;
            }
        }
    }
    return {};
}

struct Figures {
    std::vector<milliseconds> times;
    size_t asked = 0, answered = 0, busy = 0;

    void add(const Answer& answer) {
        ++asked;
        answered += answer.status == 200;
        busy += answer.status == 503;
        if (answer.status) times.push_back(answer.took);
    }
    std::string line(const char* what) {
        std::ranges::sort(times);
        const auto at = [this](double share) {
            return times.empty() ? -1 : times[std::min(times.size() - 1, size_t(share * times.size()))].count();
        };
        std::ostringstream text;
        text << what << ": " << answered << " of " << asked << " answered 200, " << busy << " 503; p50 " << at(0.5)
             << " ms, p99 " << at(0.99) << " ms, max " << (times.empty() ? -1 : times.back().count()) << " ms";
        return text.str();
    }
};

// Pings, and asks the lobby the time, one after the other, for a while.
void measure(const Server& server, milliseconds span, bool lobbyToo = true) {
    Figures pings, times;
    const auto until = steady_clock::now() + span;
    while (steady_clock::now() < until) {
        pings.add(ask(server.http, get("/ping")));
        if (lobbyToo) {
            milliseconds took{};
            const auto reply = askLobby(server.tcp, {protocol::kMainLobby, protocol::kSubServerTime}, took);
            times.add({reply ? 200 : 0, took});
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    std::cout << "  " << pings.line("ping") << '\n';
    if (lobbyToo) std::cout << "  " << times.line("lobby time") << '\n';
}

size_t logLines(const Server& server, size_t* bytes = nullptr) {
    std::ifstream log(server.folder / "stderr.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    if (bytes) *bytes = text.size();
    return std::ranges::count(text, '\n');
}

// Clients that connect, send part of a request and stall; one that is closed comes back at once.
void stalled(const Server& server, size_t count) {
    std::atomic<bool> done = false;
    std::atomic<size_t> reconnects = 0;
    std::thread crowd([&] {
        std::vector<Descriptor> links(count);
        while (!done) {
            for (Descriptor& link : links) {
                pollfd gone{link.get(), POLLIN, 0};
                if (link && poll(&gone, 1, 0) == 0) continue;
                if (link) ++reconnects;
                link = connectTo(server.http, false);
                send(link.get(), "GET /ping HTTP/1.1\r\nX-Slow: ", 28, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
    });
    std::this_thread::sleep_for(milliseconds(500));
    std::cout << count << " stalled clients that reconnect:\n";
    measure(server, seconds(8), false);
    done = true;
    crowd.join();
    size_t bytes = 0;
    const size_t lines = logLines(server, &bytes);
    std::cout << "  the stalled reconnected " << reconnects << " times; the log has " << lines << " lines, " << bytes
              << " bytes\n";
}

double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15; ++i) {
        fields >> field;
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return double(user + system) / sysconf(_SC_CLK_TCK);
}

void fileLimit(const Server& server, size_t count, rlim_t files) {
    std::vector<Descriptor> held;
    for (size_t i = 0; i < count; ++i) held.push_back(connectTo(server.tcp, false));
    std::this_thread::sleep_for(seconds(1));
    const double before = cpuSeconds(server.pid);
    std::cout << count << " held lobby connections under a limit of " << files << " files:\n";
    const auto start = steady_clock::now();
    measure(server, seconds(3));
    const double used = cpuSeconds(server.pid) - before;
    std::cout << "  " << int(used / duration<double>(steady_clock::now() - start).count() * 100) << " % of a core\n";

    held.clear();
    const auto freed = steady_clock::now();
    milliseconds pingAfter{-1}, timeAfter{-1};
    while (steady_clock::now() - freed < seconds(10) && (pingAfter.count() < 0 || timeAfter.count() < 0)) {
        if (pingAfter.count() < 0 && ask(server.http, get("/ping"), milliseconds(200)).status == 200)
            pingAfter = duration_cast<milliseconds>(steady_clock::now() - freed);
        milliseconds took{};
        if (timeAfter.count() < 0 &&
            askLobby(server.tcp, {protocol::kMainLobby, protocol::kSubServerTime}, took, milliseconds(200)))
            timeAfter = duration_cast<milliseconds>(steady_clock::now() - freed);
    }
    std::cout << "  once they left: ping answered after " << pingAfter.count() << " ms, lobby time after "
              << timeAfter.count() << " ms (-1: not within 10 s)\n";
}

void deaf(const Server& server) {
    std::ofstream(server.folder / "downloads" / "large.bin") << std::string(4 << 20, 'x');
    std::vector<Descriptor> readers;
    for (int i = 0; i < 4; ++i) {
        readers.push_back(connectTo(server.http, true, 4096));
        const std::string request = get("/reef2OnlineQX/large.bin");
        send(readers.back().get(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    // The lobby's deaf clients ask again and again while the others are measured, and reconnect when dropped.
    std::atomic<bool> done = false;
    std::thread askers([&] {
        std::vector<Descriptor> links(4);
        std::vector<protocol::PacketCodec> codecs(4, protocol::PacketCodec::forClient({}, 7));
        while (!done) {
            for (size_t i = 0; i < links.size(); ++i) {
                pollfd gone{links[i].get(), POLLIN | POLLRDHUP, 0};
                if (!links[i] || (poll(&gone, 1, 0) == 1 && (gone.revents & (POLLRDHUP | POLLHUP | POLLERR)))) {
                    links[i] = connectTo(server.tcp, true, 4096);
                    codecs[i] = protocol::PacketCodec::forClient({}, 7);
                }
                protocol::Bytes bytes;
                for (int j = 0; j < 500; ++j) {
                    const auto packet = codecs[i].encode({protocol::kMainLobby, protocol::kSubServerTime});
                    bytes.insert(bytes.end(), packet.begin(), packet.end());
                }
                send(links[i].get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
    });
    std::cout << "four clients that never read a 4 MiB download, four that ask the lobby and never read:\n";
    measure(server, seconds(6));
    done = true;
    askers.join();
}

// The peak of resident memory that the services have had, in MB.
long peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6) / 1024;
    }
    return -1;
}

// Many clients that ask for a download of 16 MiB and never read it.
void deafCrowd(const Server& server, int count) {
    {
        std::ofstream file(server.folder / "downloads" / "large.bin", std::ios::binary);
        file << std::string(16 << 20, 'x');
    }
    std::vector<Descriptor> readers;
    for (int i = 0; i < count; ++i) {
        readers.push_back(connectTo(server.http, true, 4096));
        const std::string request = get("/reef2OnlineQX/large.bin");
        send(readers.back().get(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    std::cout << count << " clients that never read a 16 MiB download:\n";
    measure(server, seconds(6), false);
    std::cout << "  resident memory at its peak: " << peakMegabytes(server.pid) << " MB\n";
}

void floods(const Server& server) {
    std::cout << "60 device reports of 1 MiB under one device, each of another kind:\n";
    // Each flood stops after a while, whatever it has done by then.
    constexpr auto kFloodTime = seconds(40);
    Figures reports;
    auto until = steady_clock::now() + kFloodTime;
    for (int i = 0; i < 60 && steady_clock::now() < until; ++i) {
        const std::string body = R"({"imei":"FLOOD","Type":"t)" + std::to_string(i) + R"(","Log":")" +
                                 std::string((1 << 20) - 64, 'x') + "\"}";
        reports.add(ask(server.http, post("/payapp/servlet/IdfaServlet", body), milliseconds(10'000)));
    }
    std::cout << "  " << reports.line("reports") << '\n';

    std::cout << "1000 unauthenticated lobby requests for 100 gift cards each:\n";
    Figures batches;
    size_t codes = 0;
    protocol::Packet request{protocol::kMainLobby, protocol::kSubGiftCardRequest};
    protocol::appendValue(request.body, protocol::GiftCardRequest{1, 0, 100});
    until = steady_clock::now() + kFloodTime;
    for (int i = 0; i < 1000 && steady_clock::now() < until; ++i) {
        milliseconds took{};
        const auto reply = askLobby(server.tcp, request, took, milliseconds(10'000));
        batches.add({reply ? 200 : 0, took});
        if (reply) codes += protocol::readValue<int32_t>(reply->body).value_or(0);
    }
    std::cout << "  " << batches.line("batches") << "; " << codes << " cards issued\n";

    uintmax_t stored = 0;
    for (const auto& entry : fs::recursive_directory_iterator(server.folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "stderr.log" &&
            entry.path().parent_path().filename() != "downloads") {
            stored += entry.file_size();
        }
    }
    std::ifstream status("/proc/" + std::to_string(server.pid) + "/status");
    std::string line, rss;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) rss = line.substr(6);
    }
    std::cout << "  state files: " << stored / 1024 << " KiB; the process's peak memory:" << rss << '\n';
}

std::string bookingKey(const fs::path& folder) {
    std::ifstream file(folder / "booking.key");
    std::string text;
    file >> text;
    return text;
}

void leniencies(const Server& server) {
    const std::string key = bookingKey(server.folder);
    const std::vector<std::pair<const char*, std::string>> cases{
        {"repeated Content-Length", "POST /ping HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 2\r\n\r\nok"},
        {"space before a colon", "GET /ping HTTP/1.1\r\nHost : x\r\n\r\n"},
        {"folded X-Booking-Key",
         "POST /vomupay/sandbox/OpenOrder?orderid=A&price=6 HTTP/1.1\r\nX-Booking-Key:\r\n " + key + "\r\n\r\n"},
        {"HTTP/9.9", "GET /ping HTTP/9.9\r\n\r\n"},
        {"%00 in a download's name", "GET /reef2OnlineQX/large.bin%00.txt HTTP/1.1\r\n\r\n"},
        {"HEAD rank report", "HEAD /rankQianScore/daysApi1?type=1&strIDFA=HEAD&feat=5 HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"bare LF line ends", "GET /ping HTTP/1.1\nHost: x\n\n"},
        {"HTTP/1.1 without Host", "GET /ping HTTP/1.1\r\n\r\n"},
        {"POST without Content-Length", "POST /ping HTTP/1.1\r\nHost: x\r\n\r\n"},
    };
    std::ofstream(server.folder / "downloads" / "large.bin") << "x";
    std::cout << "leniencies:\n";
    for (const auto& [what, request] : cases) {
        const Answer answer = ask(server.http, request);
        std::cout << "  " << what << ": " << answer.status << " in " << answer.took.count() << " ms "
                  << answer.body.substr(0, 60) << '\n';
    }
    const auto stored = [&server](const char* name) {
        return fs::exists(server.folder / name) || fs::exists(server.folder / (std::string(name) + ".log")) ? "yes"
                                                                                                            : "no";
    };
    std::cout << "  an order opened: " << stored("opened-orders.json")
              << "; a rank stored: " << stored("feat-ranks.json") << '\n';
}

// 10,000 devices on the day's board, as a file written before the start.
void seedBoard(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    char day[16];
    std::strftime(day, sizeof(day), "%F", &date);
    std::mt19937 luck(7);
    std::ostringstream text;
    text << '{';
    for (int i = 0; i < 10'000; ++i) {
        text << (i ? "," : "") << "\"DEV" << i << R"(":{"days":{")" << day << "\":" << luck() % 100'000
             << R"(},"head":1,"name":"n)" << i << "\"}";
    }
    text << '}';
    fs::create_directories(folder);
    std::ofstream(folder / "medal-ranks.json") << text.str();
}

// 9,800 orders opened and booked, as files written before the start.
void seedOrders(const fs::path& folder) {
    std::ostringstream text;
    text << '{';
    for (int i = 0; i < 9'800; ++i) text << (i ? "," : "") << "\"SEED" << i << R"(":{"price":6,"time":1798000000})";
    text << '}';
    fs::create_directories(folder);
    std::ofstream(folder / "orders.json") << text.str();
    std::ofstream(folder / "opened-orders.json") << text.str();
}

// The bytes that the process has handed to write(), its answers included.
uint64_t bytesWritten(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") return value;
    }
    return 0;
}

std::string hostPost(const std::string& target, const std::string& key) {
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Booking-Key: " + key + "\r\nContent-Length: 0\r\n\r\n";
}

// The orders that an answer of RepairOrderQXQX lists, with the price each was booked at (-1 when it gives none), and
// how many times each is listed.
std::map<std::string, std::pair<int, int>> paidOrders(const std::string& answer) {
    std::map<std::string, std::pair<int, int>> paid;
    std::istringstream pieces(answer);
    for (std::string piece; std::getline(pieces, piece, ',');) {
        std::istringstream words(piece);
        std::string order;
        int price = -1;
        if (!(words >> order)) continue;
        words >> price;
        auto& [booked, times] = paid[order];
        booked = price;
        ++times;
    }
    return paid;
}

// The time and the bytes written of each of a kind of request, in microseconds.
struct Costs {
    std::vector<double> micros;
    uint64_t bytes = 0;
    size_t answered = 0;

    void ask(const Server& server, const std::string& request) {
        const uint64_t before = bytesWritten(server.pid);
        const auto start = steady_clock::now();
        answered += ::ask(server.http, request).status == 200;
        micros.push_back(duration<double, std::micro>(steady_clock::now() - start).count());
        bytes += bytesWritten(server.pid) - before;
    }
    std::string line(const char* what) {
        std::ranges::sort(micros);
        const auto at = [this](double share) {
            return micros[std::min(micros.size() - 1, size_t(share * micros.size()))];
        };
        std::ostringstream text;
        text.precision(2);
        text << std::fixed << what << ": " << answered << " of " << micros.size() << " answered 200; p50 "
             << at(0.5) / 1000 << " ms, p99 " << at(0.99) / 1000 << " ms, max " << micros.back() / 1000 << " ms; "
             << bytes / micros.size() << " bytes written each";
        return text.str();
    }
};

void stateWrites(const Server& server) {
    const std::string key = bookingKey(server.folder);
    std::cout << "rank reports on a board of 10,000 devices, bookings among 9,800 orders:\n";
    Costs reports, bookings;
    for (int i = 0; i < 200; ++i) {
        reports.ask(server, get("/rankQianScore/daysApi2?type=1&strIDFA=DEV" + std::to_string(i) +
                                "&feat=" + std::to_string(100'000 + i) + "&name=n&head=1"));
    }
    for (int i = 0; i < 200; ++i) {
        const std::string order = "?orderid=NEW" + std::to_string(i) + "&price=6";
        ask(server.http, hostPost("/vomupay/sandbox/OpenOrder" + order, key));
        bookings.ask(server, hostPost("/vomupay/sandbox/BookOrder" + order, key));
    }
    std::cout << "  " << reports.line("reports") << "\n  " << bookings.line("bookings") << '\n';
}

// Books orders one after another and kills the services with SIGKILL at a random moment, again and again; then asks
// for every order that was answered 200.
void bookingKills(const std::string& binary, const fs::path& folder) {
    constexpr int kLives = 30;
    std::mt19937 luck(5);
    std::vector<std::string> answered;
    size_t asked = 0;
    for (int life = 0; life < kLives; ++life) {
        Server server;
        launch(server, binary, folder);
        const std::string key = bookingKey(folder);
        std::atomic<bool> dead = false;
        std::thread booker([&] {
            for (int i = 0; !dead; ++i) {
                const std::string order = "?orderid=K" + std::to_string(life) + "-" + std::to_string(i) + "&price=6";
                if (ask(server.http, hostPost("/vomupay/sandbox/OpenOrder" + order, key)).status != 200) continue;
                ++asked;
                if (ask(server.http, hostPost("/vomupay/sandbox/BookOrder" + order, key)).status == 200) {
                    answered.push_back("K" + std::to_string(life) + "-" + std::to_string(i));
                }
            }
        });
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution(50, 1000)(luck)));
        kill(server.pid, SIGKILL);
        waitpid(server.pid, nullptr, 0);
        server.pid = -1;
        dead = true;
        booker.join();
    }
    Server server;
    launch(server, binary, folder);
    size_t found = 0;
    for (size_t first = 0; first < answered.size(); first += 64) {
        std::string list;
        for (size_t i = first; i < std::min(answered.size(), first + 64); ++i) list += answered[i] + ",";
        const std::string paid = ask(server.http, get("/vomupay/servlet/RepairOrderQXQX?orderid=" + list)).body;
        for (size_t i = first; i < std::min(answered.size(), first + 64); ++i) {
            found += paidOrders(paid).contains(answered[i]);
        }
    }
    std::cout << kLives << " kills while booking: " << asked << " bookings asked, " << answered.size()
              << " answered 200, of which " << answered.size() - found << " missing after the restart\n";
}

// Damage of every kind to each of the order service's files in turn, one at a time: cut to each length, a bit turned
// (every bit with --every-bit, else one of each byte, each bit of the byte in turn), a folder in its place and a sparse
// file of 3 GiB. Each start is under an address space of 2 GiB, and must list every order booked, once, at its price.
void stateDamage(const std::string& binary, const fs::path& folder, bool everyBit) {
    const std::map<std::string, int> booked{{"S1", 6}, {"S2", 12}, {"S3", 25}, {"S4", 68}, {"S5", 128}};
    fs::remove_all(folder);
    // Two clean stops and a kill: the files written whole, the generations before, and logs of each.
    auto order = booked.begin();
    for (const int bookings : {2, 2, 1}) {
        Server server;
        launch(server, binary, folder);
        const std::string key = bookingKey(folder);
        for (int i = 0; i < bookings; ++i, ++order) {
            const std::string query = "?orderid=" + order->first + "&price=" + std::to_string(order->second);
            ask(server.http, hostPost("/vomupay/sandbox/OpenOrder" + query, key));
            if (ask(server.http, hostPost("/vomupay/sandbox/BookOrder" + query, key)).status != 200) {
                std::cerr << "a booking was refused while the state was made\n";
                std::exit(2);
            }
        }
        if (bookings == 1) kill(server.pid, SIGKILL);
    }
    std::map<fs::path, std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "stderr.log") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        kept[entry.path()] = std::string((std::istreambuf_iterator<char>(file)), {});
    }

    struct Damage {
        fs::path path;
        std::string what;
        std::function<void()> apply;
    };
    std::vector<Damage> damages;
    for (const auto& [path, text] : kept) {
        const std::string name = path.filename().string();
        if (!name.starts_with("orders.json") && !name.starts_with("opened-orders.json") && name != "booking.key")
            continue;
        for (size_t length = 0; length < text.size(); ++length) {
            damages.push_back(
                {path, "cut to " + std::to_string(length), [path, length] { fs::resize_file(path, length); }});
        }
        for (size_t bit = 0; bit < 8 * text.size(); bit += everyBit ? 1 : 9) {
            damages.push_back({path, "bit " + std::to_string(bit), [path, bit, &text] {
                                   std::string turned = text;
                                   turned[bit / 8] ^= char(1 << (bit % 8));
                                   std::ofstream(path, std::ios::binary) << turned;
                               }});
        }
        damages.push_back({path, "a folder", [path] {
                               fs::remove(path);
                               fs::create_directories(path / "inside");
                           }});
        damages.push_back({path, "3 GiB", [path] { fs::resize_file(path, uintmax_t(3) << 30); }});
    }

    std::map<std::string, size_t> faultsOf;  // By file.
    size_t lost = 0, wrong = 0, unstarted = 0;
    std::vector<std::string> examples;
    for (const Damage& damage : damages) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [path, text] : kept) {
            std::ofstream(path, std::ios::binary) << text;
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        }
        damage.apply();
        Server server;
        bool fault = false;
        if (!tryLaunch(server, binary, folder, 0, rlim_t(2) << 30)) {
            ++unstarted;
            fault = true;
        } else {
            std::string list;
            for (const auto& [text, price] : booked) list += text + ",";
            const auto paid =
                paidOrders(ask(server.http, get("/vomupay/servlet/RepairOrderQXQX?orderid=" + list)).body);
            for (const auto& [text, price] : booked) {
                const auto found = paid.find(text);
                if (found == paid.end()) {
                    ++lost;
                    fault = true;
                } else if (found->second != std::pair{price, 1}) {
                    ++wrong;
                    fault = true;
                }
            }
        }
        if (fault) {
            ++faultsOf[damage.path.filename().string()];
            if (examples.size() < 5) examples.push_back(damage.path.filename().string() + " " + damage.what);
        }
    }
    size_t faulty = 0;
    for (const auto& [name, count] : faultsOf) faulty += count;
    std::cout << damages.size() << " damaged order files, one at a time, " << booked.size()
              << " orders booked: " << faulty << " starts that lost or changed a booking or did not start (" << lost
              << " bookings lost, " << wrong << " listed otherwise than booked, " << unstarted
              << " starts that failed under 2 GiB)\n";
    for (const auto& [name, count] : faultsOf) std::cout << "  " << name << ": " << count << '\n';
    for (const std::string& example : examples) std::cout << "  for example " << example << '\n';
}

void busyBoard(const Server& server) {
    std::atomic<bool> done = false;
    std::atomic<size_t> served = 0;
    std::vector<std::thread> askers;
    for (int i = 0; i < 64; ++i) {
        askers.emplace_back([&, i] {
            while (!done) {
                served += ask(server.http, get("/rankQianScore/daysApi2?type=2&strIDFA=DEV" + std::to_string(i)),
                              milliseconds(10'000))
                              .status == 200;
            }
        });
    }
    std::cout << "64 clients asking for a board of 10,000 devices:\n";
    const auto start = steady_clock::now();
    measure(server, seconds(5), false);
    done = true;
    for (std::thread& asker : askers) asker.join();
    std::cout << "  boards served: " << served * 1000 / duration_cast<milliseconds>(steady_clock::now() - start).count()
              << " a second\n";
}

// Clients that each report a score and then fetch the board, again and again, while another pings.
void reportingBoard(const Server& server, int clients) {
    std::atomic<bool> done = false;
    std::vector<std::thread> askers;
    for (int i = 0; i < clients; ++i) {
        askers.emplace_back([&, i] {
            const std::string device = "DEV" + std::to_string(i);
            for (int feat = 1; !done; ++feat) {
                ask(server.http,
                    get("/rankQianScore/daysApi2?type=1&strIDFA=" + device + "&feat=" + std::to_string(feat)),
                    milliseconds(10'000));
                ask(server.http, get("/rankQianScore/daysApi2?type=2&strIDFA=" + device), milliseconds(10'000));
            }
        });
    }
    std::cout << clients << " clients alternating a report and a fetch of a board of 10,000 devices:\n";
    measure(server, seconds(5), false);
    done = true;
    for (std::thread& asker : askers) asker.join();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: services-load BINARY FOLDER SCENARIO (stalled300 stalled1000 filelimit filelimit200 deaf "
                     "deaf300 floods "
                     "leniencies board reports16 reports64 writes kills state state-every-bit ports)\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    const std::string binary = argv[1], scenario = argv[3];
    const fs::path folder = fs::path(argv[2]) / scenario;
    fs::remove_all(folder);
    if (scenario == "board" || scenario == "ports" || scenario == "writes" || scenario.starts_with("reports")) {
        seedBoard(folder);
    }
    if (scenario == "writes") seedOrders(folder);
    if (scenario == "kills") {
        bookingKills(binary, folder);
        return 0;
    }
    if (scenario == "state" || scenario == "state-every-bit") {
        stateDamage(binary, folder, scenario == "state-every-bit");
        return 0;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    if (scenario == "ports") pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    Server server;
    const rlim_t files = scenario == "filelimit" ? 1024 : scenario == "filelimit200" ? 200 : 0;
    launch(server, binary, folder, files);
    std::this_thread::sleep_for(milliseconds(200));
    if (scenario == "stalled300") stalled(server, 300);
    if (scenario == "stalled1000") stalled(server, 1000);
    if (files) fileLimit(server, 1100, files);
    if (scenario == "deaf") deaf(server);
    if (scenario == "deaf300") deafCrowd(server, 300);
    if (scenario == "floods") floods(server);
    if (scenario == "leniencies") leniencies(server);
    if (scenario == "board") busyBoard(server);
    if (scenario == "reports16") reportingBoard(server, 16);
    if (scenario == "reports64") reportingBoard(server, 64);
    if (scenario == "writes") stateWrites(server);
    if (scenario == "ports") {
        // For a load generator of its own; ends when it is told to.
        std::cout << server.tcp << ' ' << server.http << std::endl;
        int received = 0;
        sigwait(&stop, &received);
    }
    return 0;
}
