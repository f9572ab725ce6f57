#include "bake/levels/Traffic.h"

#include <algorithm>
#include <random>

#include "bake/levels/Row.h"

namespace bake {

namespace {

const std::string kSchoolPace = "schooling";
const std::string kNoPace = "-";
constexpr int kSchoolEntry = 100;  // In place of a fish type.

// A table must not stay empty while traffic builds up, so a stage's first seconds of it are launched in two rushes:
// one at once, and one just after the tide, which sweeps the table at the start of every stage but the first.
// Pairs of {second of steady traffic, second at which it is launched}.
constexpr std::array<std::array<double, 2>, 5> kOpening{{{0, 0}, {6, 0.6}, {6.01, 3.05}, {13, 4}, {19, 13}}};

double launchTime(double steadyTime) {
    for (size_t i = 1; i < kOpening.size(); ++i) {
        const auto [from, to] = std::pair(kOpening[i - 1], kOpening[i]);
        if (steadyTime < to[0]) return std::lerp(from[1], to[1], (steadyTime - from[0]) / (to[0] - from[0]));
    }
    return steadyTime - kOpening.back()[0] + kOpening.back()[1];
}

// Draws that come out the same with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_generator(seed) {}

    double fraction() { return m_generator() / 4294967296.0; }
    // The ids are only missing after a problem has been reported.
    int pick(const std::vector<int>& ids) { return ids.empty() ? 0 : ids[m_generator() % ids.size()]; }

    // Launch steps at the given rate: one in each period, at a random moment of it, so that a type neither
    // clumps nor stays away.
    std::vector<int> steps(double perMinute, int stageSeconds) {
        std::vector<int> due;
        if (perMinute <= 0) return due;
        const double period = 60 / perMinute;
        for (double start = -period * fraction(); launchTime(start) < stageSeconds; start += period) {
            const double time = start + period * fraction();
            if (time >= 0) due.push_back(1 + stepsIn(launchTime(time)));
        }
        return due;
    }

private:
    std::mt19937 m_generator;
};

std::vector<Launch> schoolOf(const std::string& shape, int count, const OrdinaryFish& fish, double speed) {
    constexpr double kGoldenAngle = 2.39996;
    const double length = fish.body.length;
    const int gap = stepsIn(length * 1.05 / speed);
    std::vector<Launch> launches;
    for (int i = 0; i < count; ++i) {
        if (shape == "file") launches.push_back({fish.type, i * gap});
        if (shape == "pairs") launches.push_back({fish.type, i * gap / 2, 0, {0, length * (i % 2 - 0.5) * 0.8}});
        if (shape == "shoal") {
            launches.push_back({fish.type, i, 0, std::polar(length * 0.55 * std::sqrt(i + 0.5), i * kGoldenAngle)});
        }
    }
    return launches;
}

}  // namespace

Traffic::Traffic(Job& job, const Cast& cast, SpawnFiles& files) : m_job(job), m_cast(cast), m_files(files) {
    readTracks();

    std::map<std::string, std::vector<int>> singles, schools, specials;
    for (const OrdinaryFish& fish : cast.fish()) {
        singles[fish.pace].push_back(fish.type);
        if (fish.schoolsPerMinute > 0) schools[kSchoolPace].push_back(fish.type);
    }
    for (const SpecialFish& fish : cast.specials()) {
        if (fish.pace != kNoPace) specials[fish.pace].push_back(fish.kind);
    }
    m_singleTracks = addTracks(TrackTable::Big, singles);
    m_schoolTracks = addTracks(TrackTable::Small, schools)[kSchoolPace];
    addTracks(TrackTable::Task, specials);

    for (Row& row : Row::readAll(job, "schools.txt")) addSchools(row);
    for (int type : schools[kSchoolPace]) {
        if (!m_schoolScripts.contains(type))
            job.problems.add("Art/levels", "no school of type " + std::to_string(type));
    }
}

void Traffic::readTracks() {
    for (Row& row : Row::readAll(m_job, "tracks.txt")) {
        const std::string what = row.word(), name = row.word();
        if (what == "curve") {
            m_curves.emplace(name, smoothRoute(row.spots(2)));
        } else if (what == "pace") {
            Pace& pace = m_paces[name] = {row.positive(), row.number()};
            while (!row.atEnd()) pace.curveKinds.push_back(row.word());
        } else {
            row.fail("neither a pace nor a curve");
        }
    }
}

Traffic::Tracks Traffic::addTracks(TrackTable table, const std::map<std::string, std::vector<int>>& swimmersByPace) {
    Tracks tracks;
    for (const auto& [name, swimmers] : swimmersByPace) {
        const Pace& pace = m_paces[name];
        for (const auto& [kind, curve] : m_curves) {
            if (std::ranges::count(pace.curveKinds, kind) == 0) continue;
            const Route route = extendedOffScreen(curve, pace.margin);
            for (int image = 0; image < 4; ++image) {
                tracks[name].push_back(
                    m_files.addTrack(table, mirrored(route, image & 1, image & 2), pace.speed, swimmers));
            }
        }
        if (!tracks.contains(name)) m_job.problems.add("Art/levels", "no curve suits the pace " + name);
    }
    return tracks;
}

void Traffic::addSchools(Row& row) {
    const std::string shape = row.word();
    const int count = row.count();
    for (int type : row.integers()) {
        const OrdinaryFish* fish = m_cast.find(type);
        if (!fish) return row.fail("unknown fish type");
        const std::vector<Launch> school = schoolOf(shape, count, *fish, m_paces[kSchoolPace].speed);
        if (school.empty()) return row.fail("unknown shape");
        if (school.size() > SpawnFiles::kMaxScriptLength) return row.fail("too many fish for one school");
        m_schoolScripts[type].push_back(m_files.addScript(school));
    }
}

std::string Traffic::batch(unsigned seed) {
    Dice dice(seed);
    std::multimap<int, std::vector<int>> entries;  // By due step.
    for (const OrdinaryFish& fish : m_cast.fish()) {
        for (int step : dice.steps(fish.singlesPerMinute, m_cast.longestStageSeconds())) {
            entries.insert({step, {fish.type, step, dice.pick(m_singleTracks[fish.pace])}});
        }
        for (int step : dice.steps(fish.schoolsPerMinute, m_cast.longestStageSeconds())) {
            entries.insert(
                {step, {kSchoolEntry, step, dice.pick(m_schoolScripts[fish.type]), dice.pick(m_schoolTracks)}});
        }
    }
    std::string text;
    for (const auto& [step, fields] : entries) text += '(' + commaList(fields) + ")\n";
    return text;
}

}  // namespace bake
