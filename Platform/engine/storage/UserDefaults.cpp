/*
 * Keeps typed settings in memory as one JSON object, read at first use and queued for saving as a
 * whole by a commit hook. A getter that finds a value of the wrong kind has the file set aside and
 * reads the generation before it. Setters record each change twice, in the values and in a list
 * that is laid over the file whenever it is read again. Nothing here locks the shared store.
 */
#include "engine/storage/UserDefaults.h"

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "UserDefaults.json";

struct Store {
    Json::Value values;                       // Null until read.
    Json::Value changes = Json::objectValue;  // What this run set; null for a key removed.
    bool changed = false;                     // Since the last flush.
    bool flushedSinceRead = false;
    bool hooked = false;
};

Store& store() {
    static auto* instance = new Store;
    return *instance;
}

// Only what the setters write: strings, booleans and integers of an int.
bool isGoodFile(std::string_view text) {
    const auto values = parseJson(text);
    if (!values || !values->isObject()) return false;
    for (const Json::Value& value : *values) {
        if (!value.isString() && !value.isBool() && !value.isInt()) return false;
    }
    return true;
}

// Reads the file only while the values are null, so setting them to null is how a new read is
// asked for. A missing file leaves an empty object, which counts as read.
Json::Value& values() {
    Store& all = store();
    if (all.values.isObject()) return all.values;
    if (!std::exchange(all.hooked, true)) Files::addCommitHook(&UserDefaults::flush);
    all.values = Json::objectValue;
    if (const auto text = Files::readGoodSave(kFileName, isGoodFile)) all.values = *parseJson(*text);
    all.flushedSinceRead = false;
    // Keeps this run's changes over an older generation: a key set to 7 is 7 again, and a removed
    // one stays away.
    for (const std::string& key : all.changes.getMemberNames()) {
        if (all.changes[key].isNull()) {
            all.values.removeMember(key);
        } else {
            all.values[key] = all.changes[key];
        }
    }
    return all.values;
}

// The value, if it is of its kind; otherwise the file is damaged and the next generation is tried.
const Json::Value& get(const std::string& key, const std::function<bool(const Json::Value&)>& isRight) {
    static const Json::Value kAbsent;
    for (;;) {
        // The const look-up gives null for a missing key, where the other would insert it.
        const Json::Value& value = std::as_const(values())[key];
        if (value.isNull() || isRight(value)) return value;
        if (!UserDefaults::rejectStored(key)) return kAbsent;
    }
}

void set(const std::string& key, Json::Value value) {
    if (std::as_const(values())[key] == value && values().isMember(key)) return;
    store().changes[key] = value;
    values()[key] = std::move(value);
    store().changed = true;
}

}  // namespace

std::string UserDefaults::getString(const std::string& key, std::string_view fallback) {
    const Json::Value& value = get(key, &Json::Value::isString);
    return value.isString() ? value.asString() : std::string(fallback);
}

int UserDefaults::getInt(const std::string& key, int fallback, int lowest, int highest) {
    // With bounds 0 to 10 and a stored 40, the previous generation is tried, and the fallback is
    // returned if that has no fitting value either.
    const Json::Value& value = get(key, [&](const Json::Value& value) {
        return value.isInt() && value.asInt() >= lowest && value.asInt() <= highest;
    });
    return value.isInt() ? value.asInt() : fallback;
}

bool UserDefaults::getBool(const std::string& key, bool fallback) {
    const Json::Value& value = get(key, &Json::Value::isBool);
    return value.isBool() ? value.asBool() : fallback;
}

bool UserDefaults::has(const std::string& key) {
    return values().isMember(key);
}

void UserDefaults::setString(const std::string& key, std::string_view value) {
    set(key, std::string(value));
}

void UserDefaults::setInt(const std::string& key, int value) {
    set(key, value);
}

void UserDefaults::setBool(const std::string& key, bool value) {
    set(key, value);
}

void UserDefaults::remove(const std::string& key) {
    store().changed |= has(key);
    // Recorded even for an absent key, since an older generation read later may still hold it.
    store().changes[key] = Json::Value();
    values().removeMember(key);
}

bool UserDefaults::rejectStored(const std::string& key) {
    Store& all = store();
    // A value that this run set is not the file's fault, so the file stays and the getter gives
    // its fallback.
    if (!values().isMember(key) || all.changes.isMember(key)) return false;
    if (!all.flushedSinceRead && Files::setAsideBadSave(kFileName)) {
        all.values = Json::Value();
        return true;
    }
    // What was read has been written again since: the generation before it may be older than this run.
    log("cannot read ", key, " of ", kFileName, "; dropped");
    remove(key);
    return false;
}

void UserDefaults::flush() {
    if (!store().changed) return;
    Files::queueSave(kFileName, compactJson(values()));
    store().changed = false;
    // Comes after values(), which may read the file and clear this flag.
    store().flushedSinceRead = true;
}

void UserDefaults::reload() {
    const bool hooked = store().hooked;
    // Changes not yet flushed are forgotten too; only the hook's mark survives, so that the hook
    // is not added twice.
    store() = {};
    store().hooked = hooked;
}

}  // namespace engine
