// The program around the game (desktop window, JVM or driver), as the game sees it: numbered commands go out, and
// numbered results come back, from any thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Host {
public:
    using ResultHandler = std::function<void(int code, const std::string& text)>;

    virtual ~Host() = default;

    // A command whose result, if it has one, arrives later through deliver().
    virtual void send(int command, const std::string& text) = 0;
    // A command that is answered at once.
    virtual std::string ask(int command, const std::string& text) = 0;

    // Null while no host is installed. The host is not owned.
    static Host* current();
    static void install(Host* host);

    // The handler runs on the thread that calls deliver().
    static void setResultHandler(ResultHandler handler);
    static void deliver(int code, const std::string& text);
};

}  // namespace engine
