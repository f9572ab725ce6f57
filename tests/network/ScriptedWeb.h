// A web server that notes every request and answers as the test says. The settings point at it while it lives.
#pragma once

#include <httplib.h>

#include "foundation/settings/Settings.h"

// The constructor returns once the server is running, so a test may send requests straight away.
class ScriptedWeb {
public:
    explicit ScriptedWeb(httplib::Server::Handler answer) {
        const auto handler = [this, answer](const httplib::Request& request, httplib::Response& response) {
            // Requests can arrive on several threads; the lock guards the list and also lets one
            // answer function run at a time.
            const std::lock_guard lock(m_mutex);
            // HEAD is answered but not noted, so the tests count real fetches.
            if (request.method != "HEAD") m_requests.push_back(request);
            answer(request, response);
        };
        m_server.Get(".*", handler).Post(".*", handler).set_keep_alive_max_count(1).set_tcp_nodelay(true);
        Settings::get().useServicesAt("127.0.0.1", 0, m_server.bind_to_any_port("127.0.0.1"));
        m_thread = std::jthread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }

    // Stopping ends the listening loop. The thread, declared last, is then joined before the
    // members that its handler uses are destroyed.
    ~ScriptedWeb() { m_server.stop(); }

    std::vector<httplib::Request> requests() {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::vector<httplib::Request> m_requests;
    std::jthread m_thread;
};
