#include "FishSeen.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "QX_GameView/sprites/Fish_QX_Layer.h"
#include "QX_GameView/sprites/Fish_QX_Sprite.h"
#include "QX_GameView/table/Table_QX_Layer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The centre of every triangle that the frame drew on the window, by texture.
std::map<SDL_Texture*, std::vector<Point>> trianglesOf(const FrameRecord& frame) {
    std::map<SDL_Texture*, std::vector<Point>> triangles;
    bool onWindow = true;
    for (const FrameRecord::Step& step : frame.steps) {
        if (step.kind == FrameRecord::Kind::Target) onWindow = step.texture == nullptr;
        if (step.kind != FrameRecord::Kind::Geometry || !onWindow || !step.texture) continue;
        std::vector<Point>& list = triangles[step.texture];
        for (size_t at = 0; at + 2 < step.indices.size(); at += 3) {
            Point centre;
            for (size_t corner = at; corner < at + 3; ++corner) {
                const Point position = step.vertices[static_cast<size_t>(step.indices[corner])].position;
                centre = {centre.x + position.x / 3, centre.y + position.y / 3};
            }
            list.push_back(centre);
        }
    }
    return triangles;
}

// A fish's quad is two triangles of its texture, and both lie within its box. Fish and shadows overlap, so which
// triangle is whose is found as a matching: each fish needs two of its own, and a triangle serves one fish. The
// largest matching leaves out only fish that the frame did not draw. At a thousand fish a box holds hundreds of
// another fish's triangles, so the candidates are kept in one list, once a fish: the yardstick's own memory would
// otherwise be counted with the game's.
class Matching {
public:
    // A fish's candidates are the triangles that may be one of its two, added after it begins.
    void beginFish() { m_starts.push_back(static_cast<uint32_t>(m_candidates.size())); }
    void addCandidate(size_t triangle) { m_candidates.push_back(static_cast<uint32_t>(triangle)); }

    // The fish that get fewer than two.
    size_t unmatched(size_t triangles) {
        m_starts.push_back(static_cast<uint32_t>(m_candidates.size()));
        m_owner.assign(triangles, kNobody);
        size_t missing = 0;
        for (size_t fish = 0; fish + 1 < m_starts.size(); ++fish) {
            bool wanting = false;
            for (const size_t half : {2 * fish, 2 * fish + 1}) {
                m_visited.assign(triangles, 0);
                if (!find(half)) wanting = true;
            }
            if (wanting) ++missing;
        }
        return missing;
    }

private:
    static constexpr size_t kNobody = SIZE_MAX;

    // Each fish is two halves, one for each of its triangles, with the same candidates.
    bool find(size_t half) {
        for (uint32_t at = m_starts[half / 2]; at < m_starts[half / 2 + 1]; ++at) {
            const uint32_t triangle = m_candidates[at];
            if (std::exchange(m_visited[triangle], 1)) continue;
            if (m_owner[triangle] == kNobody || find(m_owner[triangle])) {
                m_owner[triangle] = half;
                return true;
            }
        }
        return false;
    }

    std::vector<uint32_t> m_candidates;
    std::vector<uint32_t> m_starts;  // Where each fish's candidates begin, and at the end where the last ends.
    std::vector<size_t> m_owner;
    std::vector<char> m_visited;
};

}  // namespace

FishSeen fishSeenIn(const Table_QX_Layer& table, const FrameRecord& frame, float pixelHeight, float pixelsPerPoint) {
    const auto triangles = trianglesOf(frame);
    std::map<SDL_Texture*, Matching> matchings;
    FishSeen seen;
    const auto look = [&](const Fish_QX_Sprite* fish) {
        if (!fish || !fish->isShowing() || fish->opacity() == 0 || !fish->picture()) return;
        Texture* texture = fish->picture()->texture;
        const Rect bounds = fish->worldBounds();
        // One at the screen's edge may show none of its inked part.
        if (!texture || !texture->isLoaded() || !kScreen.contains(bounds.centre())) return;
        // In the record's pixels, from the top, with a pixel to spare.
        const Rect box{Point{bounds.x * pixelsPerPoint - 1, pixelHeight - bounds.top() * pixelsPerPoint - 1},
                       Size{bounds.width * pixelsPerPoint + 2, bounds.height * pixelsPerPoint + 2}};
        Matching& matching = matchings[texture->handle()];
        matching.beginFish();
        if (const auto drawn = triangles.find(texture->handle()); drawn != triangles.end()) {
            for (size_t at = 0; at < drawn->second.size(); ++at) {
                if (box.contains(drawn->second[at])) matching.addCandidate(at);
            }
        }
        ++seen.shown;
    };
    for (const Fish_QX_Sprite* fish : table.fishLayer()->activeObjects()) {
        look(fish);
        look(fish->shadow());
    }
    for (auto& [texture, matching] : matchings) {
        const auto drawn = triangles.find(texture);
        seen.missing += matching.unmatched(drawn == triangles.end() ? 0 : drawn->second.size());
    }
    return seen;
}
