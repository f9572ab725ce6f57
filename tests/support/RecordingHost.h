// A host that notes every command and answers queries from a table. It is installed for as long as it lives.
// Results go back through engine::Host::deliver().
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Host.h"
#include "foundation/bridge/HostCommands.h"

class RecordingHost : public engine::Host {
public:
    using Command = std::pair<int, std::string>;

    RecordingHost() { install(this); }
    ~RecordingHost() override { install(nullptr); }

    void send(int command, const std::string& text) override { commands.emplace_back(command, text); }
    std::string ask(int command, const std::string&) override { return answers[command]; }

    std::vector<Command> commands;
    std::map<int, std::string> answers{{HostCommand::kDeviceId, "TEST-DEVICE"},
                                       {HostCommand::kVersion, "1.0.0"},
                                       {HostCommand::kNetworkState, "WIFI"}};
};
