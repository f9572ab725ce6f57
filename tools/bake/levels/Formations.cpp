/*
 * Reads the table row by row: a formation row opens a Formation, and the rows up to the next one
 * belong to it. Tracks go to SpawnFiles during the reading, while launches gather in m_launches
 * until write cuts them into scripts and adds the formation that names them. Members of a convoy
 * share one track and differ by start step and offset; orbit, iris and braid make tracks of their
 * own.
 */
#include "bake/levels/Formations.h"

#include <algorithm>
#include <numbers>

#include "bake/levels/Row.h"

namespace bake {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kConvoyMargin = 180;  // Hides the longest fish.
constexpr double kFigureMargin = 70;
constexpr double kIrisReach = 720;  // From the middle to beyond the corners.
constexpr double kBraidWavelength = 900;

class Formation {
public:
    // Keeps a reference to its header row, so that write can still name that line; the rows must
    // stay where they are until then.
    Formation(Row& header, const Cast& cast, SpawnFiles& files) : m_header(header), m_cast(cast), m_files(files) {
        header.word();  // Its name.
        m_start = stepsIn(header.positive());
        m_rest = stepsIn(header.positive());
    }

    void add(const std::string& figure, Row& row) {
        if (figure == "convoy") return startConvoy(row);

        const int type = row.count();
        if (!m_cast.find(type)) return row.fail("unknown fish type");
        if (figure == "fish") return joinConvoy(row, type, row.spots(1));

        const int count = row.count();
        if (figure == "line") return joinConvoy(row, type, line(count, row));
        if (figure == "ring") return joinConvoy(row, type, ring(count, row));

        const double at = row.number();
        if (figure == "orbit") return addOrbit(type, count, at, row);
        if (figure == "iris") return addIris(type, count, at, row);
        if (figure == "braid") return addBraid(type, count, at, row);
        row.fail("unknown figure " + figure);
    }

    void write() const {
        // Steps count from the formation's start, and m_rest itself is still allowed. A fish
        // placed ahead of its convoy's zero point has a negative lag, so it can fall below 0 when
        // the convoy starts early.
        if (std::ranges::any_of(m_launches,
                                [this](const Launch& fish) { return fish.step < 0 || fish.step > m_rest; })) {
            m_header.fail("some fish would start outside the formation's time");
        }
        std::string text = '{' + std::to_string(m_start) + '-' + std::to_string(m_start + m_rest) + "}\n";
        // 70 launches become scripts of 32, 32 and 6. Without launches no script is added, as
        // addScript needs a first one.
        for (size_t first = 0; first < m_launches.size(); first += SpawnFiles::kMaxScriptLength) {
            const size_t end = std::min(first + SpawnFiles::kMaxScriptLength, m_launches.size());
            const int script = m_files.addScript({m_launches.begin() + first, m_launches.begin() + end});
            text += '(' + std::to_string(script) + ",0)\n";
        }
        m_files.addFormation(text);
    }

private:
    struct Convoy {
        double direction, speed, at;
        int track;
    };

    int addTrack(const Route& route, double speed) { return m_files.addTrack(TrackTable::Big, route, speed, {}); }

    void startConvoy(Row& row) {
        Convoy convoy{row.word() == "left" ? -1.0 : 1.0, row.positive(), row.number()};
        // Two points one unit apart set the course and the extension does the rest: to the right
        // it runs from x = -180 to 1316 at y = 320.
        convoy.track =
            addTrack(extendedOffScreen({kScreenMiddle, kScreenMiddle + convoy.direction}, kConvoyMargin), convoy.speed);
        m_convoy = convoy;
    }

    // All share one straight track. A fish further back starts later, and its offset makes up the part of a step.
    void joinConvoy(const Row& row, int type, const Route& places) {
        if (!m_convoy) return row.fail("no convoy has been started");
        const double stride = m_convoy->speed / kStepsPerSecond;
        for (Spot place : places) {
            // At speed 100 a stride is 2.5, so a fish at -61 lags 24 steps, which is 60, and the
            // remaining -1 goes into the offset, with its sign turned for a convoy to the left.
            const int lag = static_cast<int>(std::lround(-place.real() / stride));
            const Spot offset{(place.real() + lag * stride) * m_convoy->direction, place.imag()};
            m_launches.push_back({type, stepsIn(m_convoy->at) + lag, m_convoy->track, offset});
        }
    }

    static Route line(int count, Row& row) {
        const Route route = smoothRoute(row.spots(2));
        // A line of no length would give a spacing of 0, with which evenlySpaced never ends; hence
        // at least 1.
        return evenlySpaced(route, std::max(1.0, lengthOf(route) / std::max(1, count - 1)));
    }

    static Route ring(int count, Row& row) {
        const Spot centre = row.spot();
        const double radius = row.positive();
        Route places;
        for (int i = 0; i < count; ++i) places.push_back(centre + std::polar(radius, kFullTurn * i / count));
        return places;
    }

    void addFile(int type, int count, double at, double gap, int track) {
        // Each time is rounded from the whole sum, so errors do not pile up: a gap of 0.51 s from
        // 0 gives steps 0, 20, 41 and 61.
        for (int i = 0; i < count; ++i) m_launches.push_back({type, stepsIn(at + i * gap), track});
    }

    // In along the bottom of the circle; the file is exactly one lap long, so that it closes into a ring.
    void addOrbit(int type, int count, double at, Row& row) {
        const double radius = row.number(), lapSeconds = row.positive(), laps = row.positive();
        // Radius 0 would make the speed 0 too, and addTrack would then place spots without end.
        if (radius == 0) return row.fail("an orbit needs a radius");
        Route circle;
        for (double turn = 0; turn <= laps; turn += 1.0 / 720) {
            // The quarter turn back puts the start at the bottom, heading right, so the straight
            // way in comes from the left; a negative radius mirrors this below.
            circle.push_back(kScreenMiddle + std::polar(std::abs(radius), kFullTurn * (turn - 0.25)));
        }
        const Route route = mirrored(extendedOffScreen(circle, kFigureMargin), radius < 0, false);
        addFile(type, count, at, lapSeconds / count, addTrack(route, kFullTurn * std::abs(radius) / lapSeconds));
    }

    // Each fish swims a straight line that touches the inner circle.
    void addIris(int type, int count, double at, Row& row) {
        const double radius = row.number(), speed = row.positive();
        for (int i = 0; i < count; ++i) {
            const Spot turn = std::polar(1.0, kFullTurn * i / count);
            const Route route{kScreenMiddle + Spot(-kIrisReach, -radius) * turn,
                              kScreenMiddle + Spot(kIrisReach, -radius) * turn};
            // All start at once and need a track each. At speed 120 they touch the circle together
            // after 6 s, 720 along their lines.
            m_launches.push_back({type, stepsIn(at), addTrack(route, speed)});
        }
    }

    void addBraid(int type, int count, double at, Row& row) {
        const double speed = row.number(), y = row.number(), swing = row.number(), gap = row.positive();
        if (speed == 0) return row.fail("a braid needs a speed");
        Route wave;
        const double reach = kScreenMiddle.real() + kFigureMargin;
        for (double x = -reach; x <= reach; x += 2) {
            wave.push_back(kScreenMiddle + Spot(x, y + swing * std::cos(kFullTurn * x / kBraidWavelength)));
        }
        // The speed is that across the screen, so that a convoy can keep pace.
        const double speedAlong = std::abs(speed) * lengthOf(wave) / (2 * reach);
        // A wave a tenth longer than its width is swum at 110 when the row asks for 100. The
        // cosine is even, so mirroring only reverses the way.
        addFile(type, count, at, gap, addTrack(mirrored(wave, speed < 0, false), speedAlong));
    }

    const Row& m_header;
    const Cast& m_cast;
    SpawnFiles& m_files;
    int m_start, m_rest;
    std::optional<Convoy> m_convoy;
    std::vector<Launch> m_launches;
};

}  // namespace

void addFormations(Job& job, const Cast& cast, SpawnFiles& files) {
    std::vector<Row> rows = Row::readAll(job, "formations.txt");
    std::vector<Formation> formations;
    for (Row& row : rows) {
        const std::string word = row.word();
        if (word == "formation") {
            formations.emplace_back(row, cast, files);
        } else if (formations.empty()) {
            row.fail("a figure before the first formation");
        } else {
            formations.back().add(word, row);
        }
    }
    // Only now are all figures known, since nothing but the next header ends a formation.
    for (const Formation& formation : formations) formation.write();
}

}  // namespace bake
