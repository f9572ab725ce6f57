/*
 * Carries a scenario through the game one frame at a time. A step is looked up by play, which has
 * sandbox start the game before the first step that is not a given one. Waits and strokes pass
 * through frame, where the virtual clock, network replies, pictures and Director move on in a
 * fixed order. Steps reach nodes through find and showing, and a failure leaves as a StepFailure.
 */
#include "driver/Driver.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/PendingWork.h"
#include "engine/core/ThreadTime.h"
#include "engine/storage/Files.h"
#include "foundation/dialog/DialogPictures.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr auto kFrameTime = 16'667us;
// Longer than any of the game's own network time-outs.
constexpr auto kLongestReply = 90s;

long framesIn(double seconds) {
    return std::lround(seconds * kFramesPerSecond);
}

// A scenario looks for its nodes at every frame that it waits, so each class's name is worked out once.
const std::string& classNameOf(const Node& node) {
    static std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info* type = &typeid(node);
    const auto known = names.find(type);
    return known != names.end() ? known->second : names.emplace(type, node.className()).first->second;
}

bool matches(const Node& node, std::string_view piece) {
    if (piece.starts_with('#')) return std::to_string(node.tag()) == piece.substr(1);
    return node.name() == piece || classNameOf(node) == piece;
}

bool isBelowAny(const Node* node, const std::vector<Node*>& ancestors) {
    return node->parent() &&
           (std::ranges::count(ancestors, node->parent()) > 0 || isBelowAny(node->parent(), ancestors));
}

}  // namespace

void Driver::play(std::string_view line) {
    Words words(line);
    // Tried on a copy, so that the line still begins with "given" when StepKind looks for the
    // whole phrase.
    const bool isPremise = Words(line).take("given");
    const StepKind::Play* step = StepKind::find(words);
    require(step, "there is no such step");
    require(!isPremise || !hasStarted() || !m_options.launchesGame, "a given step comes before all others");
    if (!isPremise) sandbox();
    (*step)(*this, words);
    require(words.empty(), "too many words");
    // A step of its own may read a save, as a quantity's model does.
    require(Files::unreadableSave().empty(), Files::unreadableSave());
}

// Starts everything on first use. m_sandbox is set before frame runs, so a call from within that
// frame gets the same sandbox. A failed start leaves it null and throws.
Sandbox& Driver::sandbox() {
    if (m_sandbox) return *m_sandbox;
    std::string error;
    m_sandbox = Sandbox::start(m_options.sandbox, error);
    require(m_sandbox != nullptr, error);
    m_sandbox->host().setPayReply(SandboxHost::Reply::Accept);
    m_sandbox->host().setAdvertReply(SandboxHost::Reply::Accept);
    if (m_options.launchesGame) m_sandbox->launch();
    frame();
    return *m_sandbox;
}

// The order matters: replies and decoded pictures are in before the tick, so the game meets them
// in that frame however long they took. An unreadable save throws before the frame hook runs.
void Driver::frame() {
    Clock::advance(kFrameTime);
    require(PendingWork::waitForAll(kLongestReply), "a network reply never came");
    m_pictureWaitMs += DialogPictures::finishDecoding();
    if (m_beforeGameHook) m_beforeGameHook();
    Director::instance().tick(1.0f / kFramesPerSecond);
    // The game saves nothing once a save could not be read: what it plays on is not the player's.
    require(Files::unreadableSave().empty(), Files::unreadableSave());
    if (m_frameHook) m_frameHook();
}

void Driver::wait(double seconds) {
    for (long frames = framesIn(seconds); frames > 0; --frames) frame();
}

// Tests the condition before the first frame and again after the last: 0.5 s plays at most 30
// frames and tests up to 31 times, while 0 s tests once and plays none.
bool Driver::waitFor(const std::function<bool()>& condition, double seconds) {
    for (long frames = framesIn(seconds); !condition(); --frames) {
        if (frames <= 0) return false;
        frame();
    }
    return true;
}

void Driver::waitForWaitingDialogs() {
    constexpr double kLongestDialogWait = 10;
    // The result is dropped: a dialog still waiting after 600 frames does not fail the step here.
    waitFor([] { return DialogPictures::waiting() == 0; }, kLongestDialogWait);
}

void Driver::stroke(Point from, Point to, double seconds) {
    input([&] { overlay().touchBegan(from); });
    // At least one frame passes between down and up, even for 0 s. In 0.05 s there are 3 frames,
    // with moves to 1/3, 2/3 and the whole way; where both ends are equal, no move is sent.
    for (long i = 1, frames = std::max(framesIn(seconds), 1L); i <= frames; ++i) {
        frame();
        const Point at = mix(from, to, static_cast<float>(i) / static_cast<float>(frames));
        if (from != to) input([&] { overlay().touchMoved(at); });
    }
    input([&] { overlay().touchEnded(to); });
    frame();
}

void Driver::input(const std::function<void()>& deliver) {
    const double start = threadMillis();
    deliver();
    m_inputMs += threadMillis() - start;
}

std::vector<Node*> Driver::nodes() {
    std::vector<Node*> all;
    const auto collect = [&all](Node* node) { all.push_back(node); };
    if (runningScene()) runningScene()->walk(collect);
    overlay().walk(collect);
    return all;
}

std::vector<Node*> Driver::find(std::string_view path) {
    const size_t slash = path.rfind('/');
    // Without a slash, npos + 1 wraps to 0, so the whole path is the last piece.
    const std::string_view piece = path.substr(slash + 1);
    const size_t bracket = piece.find('[');
    const std::vector<Node*> scopes = slash == path.npos ? std::vector<Node*>() : find(path.substr(0, slash));

    std::vector<Node*> found;
    if (slash == path.npos) {
        found = nodes();
    } else {
        // Only below the scopes, each once where one scope holds another; in the order of the tree, since a scope's
        // nodes follow it and come before those of a scope that comes after.
        const auto collect = [&found](Node* node) { found.push_back(node); };
        for (Node* scope : scopes) {
            if (isBelowAny(scope, scopes)) continue;
            for (Node* child : scope->children()) child->walk(collect);
        }
    }
    std::erase_if(found, [&](const Node* node) { return !matches(*node, piece.substr(0, bracket)); });
    if (bracket == piece.npos) return found;
    // Counts over the matches of all scopes together: "Cell/Btn[2]" is the third Btn below any
    // Cell, not the third in each. An index past the end finds nothing.
    const size_t index = std::strtoul(&piece[bracket + 1], nullptr, 10);
    return index < found.size() ? std::vector{found[index]} : std::vector<Node*>();
}

Node* Driver::showing(std::string_view path) {
    std::vector<Node*> found = find(path);
    require(!found.empty(), "there is no " + std::string(path));
    // Hidden nodes go only after find has applied an index, so "Btn[0]" fails as hidden when the
    // first match is, even if a later one shows.
    std::erase_if(found, [](const Node* node) { return !node->isShowing(); });
    require(!found.empty(), std::string(path) + " is hidden");
    return found.back();
}

std::string textOf(const Node* node) {
    if (const auto* label = dynamic_cast<const Label*>(node)) return label->text();
    if (const auto* digits = dynamic_cast<const DigitLabel*>(node)) return digits->text();
    const auto* button = dynamic_cast<const Button*>(node);
    return button ? button->text() : "";
}

std::optional<std::string> shotPrefixOfTest(const std::string& testName) {
    const char* folder = std::getenv("TIDELORN_SHOTS");
    return folder ? std::optional(std::string(folder) + "/" + testName + "-") : std::nullopt;
}
