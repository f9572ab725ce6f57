// Letting time pass, and looking at the screen.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Used by `until` when the step gives no seconds.
constexpr double kPatienceSeconds = 10;

// One showing match is enough, even when others under the same path are hidden.
bool isShown(Driver& driver, const std::string& path) {
    return std::ranges::any_of(driver.find(path), &Node::isShowing);
}

// Finds the text anywhere within a node's own text, so `coins` is found in `100 coins`. Hidden
// nodes do not count.
bool says(Driver& driver, const std::string& text) {
    return std::ranges::any_of(
        driver.nodes(), [&](const Node* node) { return textOf(node).find(text) != text.npos && node->isShowing(); });
}

const StepKind kWait("wait", [](Driver& driver, Words& words) { driver.wait(words.number()); });

// The node just has to exist, shown or not; `within` with `shown` waits for one that can be seen.
const StepKind kUntil("until", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    require(driver.waitFor([&] { return !driver.find(path).empty(); }, words.number(kPatienceSeconds)),
            path + " did not come");
    driver.waitForWaitingDialogs();
});

// Puts `expect` back before the rest, so `within 5 shown PATH` plays `expect shown PATH` again and
// again until it passes or 5 seconds are over.
const StepKind kWithin("within", [](Driver& driver, Words& words) {
    const double seconds = words.number();
    const std::string expectation = "expect " + words.rest();
    // Overwritten by each failed try, so the step ends with the reason of the last one.
    std::string failure;
    const auto holds = [&] {
        try {
            driver.play(expectation);
            return true;
        } catch (const StepFailure& reason) {
            failure = reason.what();
            return false;
        }
    };
    // The wait has a statement of its own so that `failure` is filled in before it is handed to
    // `require`.
    const bool held = driver.waitFor(holds, seconds);
    require(held, failure);
});

// The rest of the line is a complete step, as in `repeat 3 back`. Zero or less plays nothing, and
// a failure ends the repetition at once.
const StepKind kRepeat("repeat", [](Driver& driver, Words& words) {
    const int64_t times = words.integer();
    const std::string step = words.rest();
    for (int64_t i = 0; i < times; ++i) driver.play(step);
});

// Decides at once, without waiting for the node to come. When it is missing or hidden, the step is
// passed over and nothing fails.
const StepKind kIfShown("if shown", [](Driver& driver, Words& words) {
    const std::string path = words.word();
    const std::string step = words.rest();
    if (isShown(driver, path)) driver.play(step);
});

// Open means present in the tree, even if hidden; `expect shown` is the stricter check.
const StepKind kExpectOpen("expect open", [](Driver& driver, Words& words) {
    require(!driver.find(words.word()).empty(), "it is not there");
});

const StepKind kExpectClosed("expect closed", [](Driver& driver, Words& words) {
    require(driver.find(words.word()).empty(), "it is still there");
});

// The lookup is the whole check: `showing` fails the step by itself, so its result is not needed.
const StepKind kExpectShown("expect shown", [](Driver& driver, Words& words) { driver.showing(words.word()); });

// A node that does not exist counts as hidden too.
const StepKind kExpectHidden("expect hidden",
                             [](Driver& driver, Words& words) { require(!isShown(driver, words.word()), "it shows"); });

// The text has to match the rest of the line exactly, whereas `expect says` is content with a part
// of it.
const StepKind kExpectText("expect text", [](Driver& driver, Words& words) {
    const std::string text = textOf(driver.showing(words.word()));
    require(text == words.rest(), "it says \"" + text + "\"");
});

const StepKind kExpectSays("expect says", [](Driver& driver, Words& words) {
    driver.waitForWaitingDialogs();
    require(says(driver, words.rest()), "nothing on the screen says so");
});

// Takes a path and the name of a picture. A node without a picture, or one that is neither image
// nor sprite, goes by the name `nothing`, which a step can expect as well.
const StepKind kExpectPicture("expect picture", [](Driver& driver, Words& words) {
    const Node* node = driver.showing(words.word());
    const auto* image = dynamic_cast<const Image*>(node);
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    const Picture* picture = image ? image->picture() : sprite ? sprite->picture() : nullptr;
    // A button that is not bright shows its disabled picture, when it has one.
    const auto* button = dynamic_cast<const Button*>(node);
    if (button && !button->isBright() && button->disabledPicture()) picture = button->disabledPicture();
    const std::string name = picture ? picture->name : "nothing";
    require(name == words.word(), "it shows " + name);
});

// A node that is no widget takes no touches, so it passes `expect untouchable`. It has to be
// showing in either case.
bool takesTouches(Driver& driver, Words& words) {
    const auto* widget = dynamic_cast<const Widget*>(driver.showing(words.word()));
    return widget && widget->isEnabled() && widget->isTouchable();
}

const StepKind kExpectTouchable("expect touchable", [](Driver& driver, Words& words) {
    require(takesTouches(driver, words), "it is not");
});

const StepKind kExpectUntouchable("expect untouchable", [](Driver& driver, Words& words) {
    require(!takesTouches(driver, words), "it is not");
});

// A dim node looks inactive: it is drawn darker than its picture, or it is a widget that is not bright, which is drawn
// grey or, for a button, shows its disabled picture.
bool isBright(Driver& driver, Words& words) {
    const Node* node = driver.showing(words.word());
    const auto* widget = dynamic_cast<const Widget*>(node);
    // Both conditions have to hold: a bright widget tinted with any colour but white is dim, and
    // so is a white one that is not bright.
    return node->color() == kWhite && (!widget || widget->isBright());
}

const StepKind kExpectBright("expect bright",
                             [](Driver& driver, Words& words) { require(isBright(driver, words), "it is dim"); });

const StepKind kExpectDim("expect dim",
                          [](Driver& driver, Words& words) { require(!isBright(driver, words), "it is bright"); });

// Fails on anything but a check box, so `expect unticked` cannot pass just because the path leads
// to another kind of node.
bool isTicked(Driver& driver, Words& words) {
    const auto* box = dynamic_cast<const CheckBox*>(driver.showing(words.word()));
    require(box, "it is no check box");
    return box->isChecked();
}

const StepKind kExpectTicked("expect ticked",
                             [](Driver& driver, Words& words) { require(isTicked(driver, words), "it is not"); });

const StepKind kExpectUnticked("expect unticked",
                               [](Driver& driver, Words& words) { require(!isTicked(driver, words), "it is ticked"); });

const StepKind kExpectMusic("expect music", [](Driver&, Words& words) {
    // Silence gets a word of its own so that a step can ask for it with `expect music none`.
    const std::string playing = Audio::playingMusic().empty() ? "none" : Audio::playingMusic();
    require(playing == words.word(), "it is " + playing);
});

const StepKind kExpectEnded("expect ended", [](Driver& driver, Words&) {
    // Runs one more frame, so that an end asked for by the step before can take effect.
    driver.frame();
    require(Director::instance().hasEnded(), "the game still runs");
});

const StepKind kShot("shot", [](Driver& driver, Words& words) {
    const std::string name = words.word();
    const auto& prefix = driver.options().shotPrefix;
    // Without a prefix a relative name is passed over and the step still succeeds; a name that
    // starts with a slash is written in any case.
    if (!prefix && !name.starts_with('/')) return;
    // The prefix is joined as plain text, not as a folder: `out/a-` and `menu.png` give
    // `out/a-menu.png`.
    const std::filesystem::path path = std::filesystem::absolute(name.starts_with('/') ? name : *prefix + name);
    std::filesystem::create_directories(path.parent_path());
    // Draws the scene afresh with the overlay, so the picture shows the state as it is now and not
    // as of the last frame.
    Director::instance().draw(&driver.overlay());
    require(Renderer::instance().readFrame().savePng(path), "cannot write " + path.string());
});

// Prints one line a node, parents before children, indented by two spaces a level. A hidden node
// is listed and marked, but what lies below it is left out.
void printTree(const Node* node, int depth) {
    const Point centre = node->worldBounds().centre();
    std::cout << std::string(2 * depth, ' ') << node->className();
    if (!node->name().empty()) std::cout << ' ' << node->name();
    if (node->tag() != kNoTag) std::cout << " #" << node->tag();
    if (!textOf(node).empty()) std::cout << " \"" << textOf(node) << '"';
    std::cout << " at " << std::lround(centre.x) << ',' << std::lround(centre.y)
              << (node->isVisible() ? "\n" : " hidden\n");
    if (!node->isVisible()) return;
    for (const Node* child : node->children()) printTree(child, depth + 1);
}

// Without a path it prints the whole running scene.
const StepKind kPrintTree("print tree", [](Driver& driver, Words& words) {
    printTree(words.empty() ? runningScene() : driver.showing(words.word()), 0);
});

}  // namespace
