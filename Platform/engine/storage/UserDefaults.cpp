#include "engine/storage/UserDefaults.h"

#include <utility>

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "UserDefaults.json";

struct Store {
    Json::Value values;  // Null until read.
    bool changed = false;
};

Store& store() {
    static auto* instance = new Store;
    return *instance;
}

Json::Value& values() {
    Json::Value& values = store().values;
    if (values.isObject()) return values;
    values = Json::objectValue;
    if (const auto text = Files::readSave(kFileName)) {
        const auto saved = parseJson(*text);
        if (saved && saved->isObject()) return values = *saved;
        Files::setAsideBadSave(kFileName);
    }
    return values;
}

const Json::Value& get(const std::string& key) {
    return std::as_const(values())[key];
}

void set(const std::string& key, Json::Value value) {
    if (get(key) == value) return;
    values()[key] = std::move(value);
    store().changed = true;
}

}  // namespace

std::string UserDefaults::getString(const std::string& key, std::string_view fallback) {
    return get(key).isString() ? get(key).asString() : std::string(fallback);
}

int UserDefaults::getInt(const std::string& key, int fallback) {
    return get(key).isInt() ? get(key).asInt() : fallback;
}

bool UserDefaults::getBool(const std::string& key, bool fallback) {
    return get(key).isBool() ? get(key).asBool() : fallback;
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
    values().removeMember(key);
}

void UserDefaults::flush() {
    // A write that failed is made again, once it is known to have failed.
    if (!store().changed && Files::isSaved(kFileName)) return;
    Files::queueSave(kFileName, compactJson(values()));
    store().changed = false;
}

void UserDefaults::reload() {
    store() = {};
}

}  // namespace engine
