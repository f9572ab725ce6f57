/*
 * Measures the body of a picture as a length and a few circles that cover its solid part. The
 * frame is sampled on a grid, every solid point offers the largest circle that fits around it, and
 * a greedy search picks among them. Bodies finds the picture's first frame and keeps the measures
 * in the cache by the drawing's hash, so that a drawing is drawn and fitted only once.
 */
#include "bake/levels/Bodies.h"

#include <algorithm>
#include <sstream>

#include "bake/core/Hash.h"
#include "bake/levels/Route.h"

namespace bake {

namespace {

constexpr int kSamplesAcross = 56;
constexpr size_t kMaxCircles = 8;
// A circle may bulge a little over the outline, and is only worth its test when it adds this share of the body.
constexpr double kBulge = 1.15;
constexpr double kLeastGain = 0.025;

struct Circle {
    Spot centre;
    double radius;

    // std::norm is the squared distance, hence the squared radius.
    bool covers(Spot spot) const { return std::norm(spot - centre) <= radius * radius; }
};

// A grid of points over the frame and just around it, in the body's coordinates.
struct Samples {
    std::vector<Spot> solid, clear;

    explicit Samples(const Image& frame) {
        const int width = frame.width(), height = frame.height();
        // A frame 224 pixels across is sampled at every 4th pixel, and a small one at every pixel.
        const int step = std::max(1, std::max(width, height) / kSamplesAcross);
        // Starts a step outside the frame and so always yields clear points, which bound the
        // circles of a drawing that touches the edge.
        for (int y = -step; y < height + step; y += step) {
            for (int x = -step; x < width + step; x += step) {
                // Solid means an alpha of at least 128. The point is measured from the frame's
                // centre with x mirrored: in a width of 101, column 0 lands at 50 and column 100
                // at -50.
                const bool opaque = x >= 0 && y >= 0 && x < width && y < height && frame.at(x, y) >> 24 >= 128;
                (opaque ? solid : clear).emplace_back((width - 1) / 2.0 - x, y - (height - 1) / 2.0);
            }
        }
    }

    Circle largestCircleAt(Spot centre) const {
        double nearest = INFINITY;
        for (Spot spot : clear) nearest = std::min(nearest, std::norm(spot - centre));
        // With the nearest clear point 10 away the radius is 11.5.
        return {centre, std::sqrt(nearest) * kBulge};
    }
};

}  // namespace

// Greedy: each circle is the one that covers most of what is still uncovered.
std::string fitCircles(const Image& frame) {
    const Samples samples(frame);
    std::vector<Circle> candidates;
    for (Spot centre : samples.solid) candidates.push_back(samples.largestCircleAt(centre));

    std::ostringstream text;
    std::vector<Spot> uncovered = samples.solid;
    for (size_t count = 0; count < kMaxCircles && !uncovered.empty(); ++count) {
        std::vector<long> gains;
        for (const Circle& circle : candidates) {
            gains.push_back(std::ranges::count_if(uncovered, [&](Spot spot) { return circle.covers(spot); }));
        }
        const auto bestGain = std::ranges::max_element(gains);
        // Of 1000 solid points, a circle must add at least 25 to be kept.
        if (*bestGain < kLeastGain * samples.solid.size()) break;

        const Circle& best = candidates[bestGain - gains.begin()];
        // Later circles are judged only by what is left, so overlap earns them nothing.
        std::erase_if(uncovered, [&](Spot spot) { return best.covers(spot); });
        // Written as "x,y,radius" with "|" between circles and no spaces, since find reads the
        // whole list back as a single word.
        text << (count > 0 ? "|" : "") << std::lround(best.centre.real()) << ',' << std::lround(best.centre.imag())
             << ',' << std::lround(best.radius);
    }
    return text.str();
}

Bodies::Bodies(Job& job)
    : m_job(job),
      m_catalogue(job.art(), m_reportedElsewhere),
      m_drawings(job.art()),
      m_recipes(m_catalogue, m_drawings, job.cache) {}

std::optional<Body> Bodies::find(const std::string& picture) {
    const Frame* frame = m_catalogue.findFrame(picture + "_01.png");
    const std::optional<Picture> drawing = frame ? m_recipes.pictureOf(*frame, m_reportedElsewhere) : std::nullopt;
    if (!drawing) return std::nullopt;

    // The "body 1" has to change whenever the fitting does, or old measures would still be found.
    const std::string hash = Hash().add("body 1").add(drawing->hash).text();
    std::optional<std::string> measures = m_job.cache.find(hash);
    if (!measures) {
        const Image image = drawing->draw();
        if (image.empty()) return std::nullopt;
        measures = std::to_string(image.inkBounds().height) + ' ' + fitCircles(image);
        m_job.cache.store(hash, *measures);
    }
    Body body{picture, frame->manifest->sheet + ".plist", m_catalogue.animations().contains(picture)};
    // Reads back the two words stored above: the ink's height as the length, then the circles.
    std::istringstream(*measures) >> body.length >> body.circles;
    return body;
}

}  // namespace bake
