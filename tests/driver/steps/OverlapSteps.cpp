// Pictures that must never stand over each other, however the moments that show them fall together.
//     apart 30 Achievement SubmarineBanner CatchPlate     for 30 s of play, no two of these overlap on the screen
#include <algorithm>
#include <optional>

#include "driver/Driver.h"

using namespace engine;

namespace {

// Rims of pictures that touch, and a glow that fades out, do not count as standing over each other.
constexpr float kTouchingPixels = 2;

std::optional<Rect> unite(std::optional<Rect> a, std::optional<Rect> b) {
    if (!a) return b;
    if (!b) return a;
    const float left = std::min(a->x, b->x), bottom = std::min(a->y, b->y);
    return Rect(left, bottom, std::max(a->right(), b->right()) - left, std::max(a->top(), b->top()) - bottom);
}

// What the node and the parts of it that show cover of the screen.
std::optional<Rect> drawnArea(const Node* node) {
    if (!node->isVisible() || node->opacity() == 0) return std::nullopt;
    std::optional<Rect> area;
    if (const Rect own = node->worldBounds(); own.width > 0 && own.height > 0) area = own;
    for (const Node* child : node->children()) area = unite(area, drawnArea(child));
    return area;
}

bool contains(const Node* ancestor, const Node* node) {
    for (; node; node = node->parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.right(), b.right()) - std::max(a.x, b.x) > kTouchingPixels &&
           std::min(a.top(), b.top()) - std::max(a.y, b.y) > kTouchingPixels;
}

std::string where(const Rect& area) {
    return "(" + std::to_string(std::lround(area.x)) + "," + std::to_string(std::lround(area.y)) + " " +
           std::to_string(std::lround(area.width)) + "x" + std::to_string(std::lround(area.height)) + ")";
}

// The first two of these pictures that overlap, named; empty when none do.
std::string overlapping(Driver& driver, const std::vector<std::string>& paths) {
    struct Shown {
        const std::string* path;
        const Node* node;
        Rect area;
    };
    std::vector<Shown> shown;
    for (const std::string& path : paths) {
        for (const Node* node : driver.find(path)) {
            if (!node->isShowing()) continue;
            if (const std::optional<Rect> area = drawnArea(node)) shown.push_back({&path, node, *area});
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (contains(shown[i].node, shown[j].node) || contains(shown[j].node, shown[i].node)) continue;
            if (overlap(shown[i].area, shown[j].area)) {
                return *shown[i].path + " " + where(shown[i].area) + " and " + *shown[j].path + " " +
                       where(shown[j].area);
            }
        }
    }
    return {};
}

const StepKind kApart("apart", [](Driver& driver, Words& words) {
    const double seconds = words.number();
    std::vector<std::string> paths;
    while (!words.empty()) paths.push_back(words.word());
    require(!paths.empty(), "name the pictures to keep apart");
    std::string failure;
    driver.waitFor([&] { return !(failure = overlapping(driver, paths)).empty(); }, seconds);
    require(failure.empty(), failure + " overlap");
});

}  // namespace
