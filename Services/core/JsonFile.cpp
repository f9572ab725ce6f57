#include "Services/core/JsonFile.h"

#include <sys/stat.h>

#include <algorithm>

#include "Services/core/FileReplace.h"
#include "Services/core/RefusalLog.h"
#include "Services/core/StateText.h"

namespace services {
namespace {

// The log is folded into the file once it holds twice what the file does, or 64 KiB for a small file: a change then
// costs its own line and, over many, half as much again. Should the file be impossible to write, the log takes twice
// that and then no more changes.
constexpr size_t kLogMultiple = 2;
constexpr size_t kLeastWholeBytes = 64 << 10;
constexpr size_t kMostLogMultiple = 2 * kLogMultiple;
constexpr char kGenerationName[] = "#generation";
// What a line's check, its end and the log's first line add to a change, at most.
constexpr size_t kLineOverhead = 96;

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    return path.string() + suffix;
}

std::filesystem::path logOf(const std::filesystem::path& path) {
    return withSuffix(path, ".log");
}

// What lies under a name of the state and is something else than a file (a folder, a link, a device).
bool isForeign(const std::filesystem::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// The records of a change; a change that holds others is damaged, and only its records are taken.
bool apply(Json::Value& records, const Json::Value& change) {
    bool whole = true;
    for (auto record = change.begin(); record != change.end(); ++record) {
        if (record->isObject()) {
            records[record.name()] = *record;
        } else {
            whole = false;
        }
    }
    return whole;
}

struct Whole {
    enum class State { Missing, Sound, Damaged };
    State state = State::Missing;
    Json::Value records{Json::objectValue};
    uint64_t generation = 0;
    size_t bytes = 0;
};

Whole readWhole(const std::filesystem::path& path) {
    const FileText file = readState(path, kMostStateFileBytes);
    if (file.state == FileText::State::Missing) return {};
    Whole whole{Whole::State::Damaged};
    if (file.state == FileText::State::Refused) return whole;
    const Unsealed text = unsealed(file.text);
    if (text.state == Unsealed::State::Damaged) return whole;
    Json::Value records = parseJson(text.text);
    if (const Json::Value* const generation = records.isObject() ? memberOf(records, kGenerationName) : nullptr;
        generation && generation->isUInt64()) {
        whole.generation = generation->asUInt64();
        records.removeMember(kGenerationName);
    }
    if (!records.isObject() || !std::all_of(records.begin(), records.end(), std::mem_fn(&Json::Value::isObject))) {
        return whole;
    }
    whole.state = Whole::State::Sound;
    whole.records = std::move(records);
    whole.bytes = file.text.size();
    return whole;
}

// The state as a start finds it: the file written whole, or the one before it when it is damaged or missing, with the
// logs that apply over it. A log of an older generation than the file's was folded into it already.
struct Found {
    Whole whole;
    bool wholeDamaged = false;
    // With a generation of before that it was made from.
    bool wholeMissing = false;
    // The log of before applies over the file found: a fold stopped before its new file took the name (a kill, or a
    // power cut that kept some of its renames).
    bool foldCutShort = false;
    ChangeLog::Contents log;
    bool logApplies = true;
    bool logDamaged = false;
};

Found find(const std::filesystem::path& path) {
    Found found;
    found.whole = readWhole(path);
    found.wholeDamaged = found.whole.state == Whole::State::Damaged;
    if (found.whole.state != Whole::State::Sound) {
        Whole previous = readWhole(withSuffix(path, ".prev"));
        if (previous.state == Whole::State::Sound) {
            found.wholeMissing = found.whole.state == Whole::State::Missing;
            found.whole = std::move(previous);
        }
    }
    const ChangeLog::Contents previousLog = ChangeLog::read(withSuffix(logOf(path), ".prev"));
    if (previousLog.generation && *previousLog.generation >= found.whole.generation) {
        for (const Json::Value& change : previousLog.changes) apply(found.whole.records, change);
        found.foldCutShort = !previousLog.changes.empty();
    }
    found.log = ChangeLog::read(logOf(path));
    found.logDamaged = found.log.damaged || found.log.refused;
    // A log of before the generations applies over whatever file there is.
    found.logApplies = !found.log.generation || *found.log.generation >= found.whole.generation;
    if (found.logApplies) {
        for (const Json::Value& change : found.log.changes) found.logDamaged |= !apply(found.whole.records, change);
    }
    return found;
}

// A copy of a file under another name, as best it can be made.
void keepCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const FileText file = readBounded(from, ChangeLog::mostBytes());
    if (file.state == FileText::State::Whole) replaceFile(to, file.text);
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    FileText file = readBounded(path, kMostStateFileBytes);
    if (file.state != FileText::State::Whole) return std::nullopt;
    return std::move(file.text);
}

Json::Value parseJson(const std::string& text) {
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value value;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return value;
    } catch (const Json::Exception&) {
        // The reader throws when a text is nested too deeply.
    }
    return {};
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

JsonFile::JsonFile(std::filesystem::path path) : m_path(std::move(path)), m_log(logOf(m_path), 0, 0) {
    bool wholeSetAside = false;
    for (const auto& name : {m_path, logOf(m_path)}) {
        if (!isForeign(name)) continue;
        RefusalLog::instance().line("services: " + name.string() + " is no file; it is set aside");
        setAside(name);
        m_foundDamage = true;
        wholeSetAside |= name == m_path;
    }

    Found found = find(m_path);
    m_records = std::move(found.whole.records);
    m_wholeBytes = found.whole.bytes;
    m_generation = found.whole.generation;
    m_log = ChangeLog(logOf(m_path), found.log.bytes, m_generation);
    if (found.wholeDamaged) {
        RefusalLog::instance().line("services: " + m_path.string() + " is damaged; made again from " +
                                    (m_generation > 0 ? "the generation before and the logs since" : "its log"));
        setAside(m_path);
    }
    if (found.logDamaged) RefusalLog::instance().line("services: " + logOf(m_path).string() + " is damaged");
    m_foundDamage |= found.wholeDamaged || found.logDamaged;

    if (wholeSetAside || found.wholeDamaged || found.wholeMissing || found.foldCutShort || found.logDamaged ||
        !found.logApplies) {
        // What could be read is written whole at once, so that the next damage finds a sound generation.
        // A damaged log is kept as NAME.log.bad for a look, and folded as any other: its other changes stay where a
        // start reads them until the new file has its name. A log too large to read holds nothing to keep.
        const bool logRefused = found.log.refused;
        if (found.logDamaged && !logRefused) keepCopy(logOf(m_path), withSuffix(logOf(m_path), ".bad"));
        if (!found.logApplies) m_log.cutTo(0);
        writeWhole(logRefused);
    } else if (found.log.wholeBytes < found.log.bytes) {
        m_log.cutTo(found.log.wholeBytes);
    }
}

JsonFile::~JsonFile() {
    if (m_refusedInFile) writeAgain();
    if (m_log.bytes() > 0 || m_log.torn()) writeWhole();
}

Json::Value JsonFile::read(const std::filesystem::path& path) {
    Found found = find(path);
    const bool any =
        found.whole.state != Whole::State::Missing || found.wholeDamaged || found.foldCutShort || found.log.bytes > 0;
    return any ? std::move(found.whole.records) : Json::Value();
}

bool JsonFile::put(const std::string& key, const Json::Value& record) {
    Json::Value records;
    records[key] = record;
    return putAll(records);
}

bool JsonFile::putAll(const Json::Value& records) {
    // Nothing is stored over a file that holds a refused change until it is written again without it.
    if (m_refusedInFile && !writeAgain()) {
        RefusalLog::instance().repeated("cannot write " + m_path.string(), "services: cannot write " + m_path.string());
        return false;
    }
    // A log that cannot take the change is folded first, with the records as they were answered, and the change goes
    // into the new log: a fold whose names may not last (the folder's sync failed) then holds no change that is
    // refused, and the log's own sync makes them last before the change is answered.
    const std::string line = compactJson(records);
    if (!logTakes(line) && (m_log.bytes() > 0 || m_log.torn())) writeWhole();
    // The records are changed in place and put back when they cannot be stored, so that a change costs what it
    // changes, besides the storing.
    Json::Value before(Json::objectValue);
    const std::vector<std::string> keys = records.getMemberNames();
    for (const std::string& key : keys) {
        if (m_records.isMember(key)) before[key] = m_records[key];
        m_records[key] = records[key];
    }
    bool inFile = false;
    if (store(line, inFile)) return true;
    RefusalLog::instance().repeated("cannot write " + m_path.string(), "services: cannot write " + m_path.string());
    for (const std::string& key : keys) {
        if (before.isMember(key)) {
            m_records[key] = before[key];
        } else {
            m_records.removeMember(key);
        }
    }
    if (inFile) {
        // The file written whole took the change and its name, and its folder's sync failed: a kill would find the
        // change, and a power cut might. The records without it take its place.
        m_refusedInFile = true;
        writeAgain();
    } else if (m_log.torn()) {
        // A line that could not be cut off again may hold the change whole: the records without it are written whole
        // at once, so that a start takes that log for one folded already.
        writeWhole();
    }
    return false;
}

size_t JsonFile::logBytesBeforeWritingWhole() const {
    return kLogMultiple * std::max(m_wholeBytes, kLeastWholeBytes);
}

bool JsonFile::logTakes(const std::string& line) const {
    return !m_log.torn() &&
           m_log.bytes() + line.size() + kLineOverhead <= kMostLogMultiple * std::max(m_wholeBytes, kLeastWholeBytes);
}

// The records hold the change already. It goes into the log, which is folded into the file once it holds enough, so
// that the log's last change of each record is the one in the file. Only a change larger than any log can take goes
// into the file written whole; `inFile` tells whether that file took it and its name though the write failed.
bool JsonFile::store(const std::string& line, bool& inFile) {
    if (logTakes(line)) {
        if (!m_log.append(line)) return false;
        // Should it fail, the log still holds the change.
        if (m_log.bytes() > logBytesBeforeWritingWhole()) writeWhole();
        return true;
    }
    // The log that could not take it was not folded.
    if (m_log.bytes() > 0 || m_log.torn()) return false;
    bool renamed = false;
    if (writeWhole(false, &renamed)) return true;
    inFile = renamed;
    return false;
}

std::string JsonFile::wholeText(uint64_t generation) const {
    const std::string records = compactJson(m_records);
    std::string text = "{\"" + std::string(kGenerationName) + "\":" + std::to_string(generation);
    text += records.size() > 2 ? "," + records.substr(1) : "}";
    return sealed(text);
}

// With no file to take the previous name (none, or one set aside as damaged), the log of the generation before may
// still apply over the file before, with this log after it: this log takes its changes first, so that taking that
// log's name it puts out none of them. A kill between finds them twice, which changes nothing.
bool JsonFile::takeInPreviousLog() {
    const std::filesystem::path previousLog = withSuffix(logOf(m_path), ".prev");
    const ChangeLog::Contents previous = ChangeLog::read(previousLog);
    if (!previous.generation || *previous.generation < m_generation || previous.changes.empty()) return true;
    const FileText before = readBounded(previousLog, ChangeLog::mostBytes());
    const FileText log = readBounded(logOf(m_path), ChangeLog::mostBytes());
    if (before.state != FileText::State::Whole || log.state != FileText::State::Whole ||
        log.text.size() < m_log.bytes()) {
        return false;
    }
    // This log's changes follow its first line, which names its generation; a log of before the generations has none.
    // One of an older generation, which a start could not empty, was folded already: put after the other, it would
    // take back what that one changed since.
    const std::optional<uint64_t> generation = ChangeLog::read(logOf(m_path)).generation;
    if (generation && *generation < m_generation) return false;
    const size_t firstLineEnd = log.text.find('\n');
    const size_t changesFrom = generation ? firstLineEnd + 1 : 0;
    if (firstLineEnd == std::string::npos || changesFrom > m_log.bytes()) return false;
    const std::string both = before.text.substr(0, previous.wholeBytes) +
                             log.text.substr(changesFrom, m_log.bytes() - changesFrom);
    if (both.size() > ChangeLog::mostBytes()) return false;
    bool renamed = false;
    const bool written = replaceFile(logOf(m_path), both, {}, &renamed);
    // The next change is appended to the log that took the name.
    if (renamed) m_log = ChangeLog(logOf(m_path), both.size(), m_generation);
    return written;
}

// The file written whole is written again, of the same generation, with the records as they are: the generation
// before it and the logs stay as they lie, and none of them holds the change refused.
bool JsonFile::writeAgain() {
    const std::string text = wholeText(m_generation);
    bool renamed = false;
    const bool written = text.size() <= kMostStateFileBytes && replaceFile(m_path, text, {}, &renamed);
    if (renamed) {
        m_refusedInFile = false;
        m_wholeBytes = text.size();
    }
    return written;
}

// The file of the next generation takes every record, and its data lasts, before the file before it and the log take
// the names of the previous generation. A kill at any moment finds either this file, or the one before with the
// logs since, which leave the records as they are but for a change not yet answered. When either of those renames
// fails (a full disk can refuse a new name), the fold is given up with the state as a start finds it; once the new
// file has its name, the changes that follow apply over its generation, even when the folder's sync then failed.
bool JsonFile::writeWhole(bool logRefused, bool* wholeRenamed) {
    if (wholeRenamed) *wholeRenamed = false;
    // A torn log would take a refused change to NAME.log.prev, where a start that finds this file damaged applies it:
    // it is cut again first, the disk being healthy again perhaps.
    if (m_log.torn()) m_log.cutTo(m_log.bytes());
    const uint64_t generation = m_generation + 1;
    const std::string text = wholeText(generation);
    if (text.size() > kMostStateFileBytes) return false;
    const std::filesystem::path previousLog = withSuffix(logOf(m_path), logRefused ? ".bad" : ".prev");
    const size_t logBytes = m_log.bytes();
    const bool logTorn = m_log.torn();
    bool logMoved = false;
    size_t movedBytes = logBytes;
    bool renamed = false;
    const bool written = replaceFile(
        m_path, text,
        [&] {
            std::error_code error;
            const bool wholeThere = std::filesystem::is_regular_file(m_path, error);
            if (wholeThere) {
                std::filesystem::rename(m_path, withSuffix(m_path, ".prev"), error);
                if (error) return false;
            }
            if (logBytes == 0 && !logTorn) return true;
            if (!wholeThere && !logRefused && m_log.path() == logOf(m_path) && !takeInPreviousLog()) return false;
            movedBytes = m_log.bytes();
            logMoved = m_log.moveTo(previousLog);
            return logMoved;
        },
        &renamed);
    if (!renamed) {
        // Given up after the log took its previous name: its changes apply over the file before, which took its
        // previous name too, and the next ones are appended to them there. A log of its own would take that name at
        // the next fold, and what this one holds would be lost with the first damage of the file written then.
        if (logMoved && !logRefused) {
            m_log = ChangeLog(previousLog, movedBytes, m_generation);
            if (logTorn) m_log.cutTo(movedBytes);
        }
        return false;
    }
    m_generation = generation;
    m_wholeBytes = text.size();
    m_log = ChangeLog(logOf(m_path), 0, m_generation);
    if (wholeRenamed) *wholeRenamed = true;
    return written;
}

}  // namespace services
