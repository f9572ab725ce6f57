// Plays the game from steps of text (docs/driver.md): no window, a virtual clock, real touches, real services.
#pragma once

#include <map>
#include <memory>

#include "desktop/Sandbox.h"
#include "driver/Step.h"

class Driver {
public:
    struct Options {
        Sandbox::Options sandbox;
        bool launchesGame = true;                    // A component test brings its own scene.
        std::optional<std::string> shotPrefix = "";  // For file names that are not absolute; none skips those shots.
        long seed = 1;
    };

    // The folders and the virtual clock are set up already.
    explicit Driver(Options options) : m_options(std::move(options)) {}

    // Throws StepFailure.
    void play(std::string_view line);

    // For the steps.
    Options& options() { return m_options; }
    Sandbox& sandbox();
    HostOverlay& overlay() { return sandbox().host().overlay(); }
    bool hasStarted() const { return m_sandbox != nullptr; }
    // Before it runs, waits for the worker to decode what a dialog waits for, so that a run shows each dialog after
    // the same frames however quick the machine.
    void frame();
    // Milliseconds that frames have waited so, which a player would not have waited for.
    double pictureWaitMs() const { return m_pictureWaitMs; }
    void wait(double seconds);
    // False when the condition has not come true within so many seconds.
    bool waitFor(const std::function<bool()>& condition, double seconds);
    // Plays frames while a dialog waits hidden for its pictures and letters (a frame or two where frames are drawn),
    // as a player looks once it shows.
    void waitForWaitingDialogs();
    // The finger goes down, moves evenly and lifts.
    void stroke(engine::Point from, engine::Point to, double seconds);
    // A touch, a back key or the like, which the driver delivers between frames where a window takes it at the start
    // of one: the processor time that the game's thread spends on it is counted in the frame that follows.
    void input(const std::function<void()>& deliver);
    // That time since the last call, in milliseconds.
    double takeInputMs() { return std::exchange(m_inputMs, 0); }
    // Runs after every frame from now on, and the second just before the game's part of it; empty ones stop that.
    void setFrameHook(std::function<void()> hook, std::function<void()> beforeGame = {}) {
        m_frameHook = std::move(hook);
        m_beforeGameHook = std::move(beforeGame);
    }
    // Numbers that a scenario has noted, to compare with later, after a restart too.
    std::map<std::string, int64_t>& notes() { return m_notes; }

    // Every node of the running scene and of the host's overlay, in drawing order.
    std::vector<engine::Node*> nodes();
    // Those that a path such as "Cell_2/Btn_Get" leads to. Each piece is a name, a class or "#tag"; "NAME[2]" is the
    // third.
    std::vector<engine::Node*> find(std::string_view path);
    // The topmost of them that shows; fails the step when there is none.
    engine::Node* showing(std::string_view path);

private:
    Options m_options;
    std::unique_ptr<Sandbox> m_sandbox;
    std::function<void()> m_frameHook;
    std::function<void()> m_beforeGameHook;
    std::map<std::string, int64_t> m_notes;
    double m_pictureWaitMs = 0;
    double m_inputMs = 0;
};

// Where a test puts its screenshots: nowhere, unless $TIDELORN_SHOTS names a folder.
std::optional<std::string> shotPrefixOfTest(const std::string& testName);

// What a label, a digit strip or a button says; empty for any other node.
std::string textOf(const engine::Node* node);

// A number of the game that scenarios can `print`, `note` and `expect` by name; an argument may follow the name.
struct Quantity {
    Quantity(const std::string& name, std::function<int64_t(Driver&, Words&)> read);
};
