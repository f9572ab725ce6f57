#include "model/save/SavedModel.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/SaveTogether.h"
#include "model/save/SaveCheck.h"

using namespace engine;

namespace {

// A checked file whose records are one list keeps them under this key, beside the check; the list alone, as older
// builds wrote it, is read as it stands.
constexpr char kListKey[] = "m_list";

std::string textOf(const std::function<void(SaveFields&)>& describe, bool checked) {
    Json::Value root(Json::objectValue);
    SaveFields fields(root, SaveFields::Direction::Save);
    describe(fields);
    if (checked && root.isArray()) {
        Json::Value kept(Json::objectValue);
        kept[kListKey] = std::move(root);
        root = std::move(kept);
    }
    if (checked) SaveCheck::add(root);
    return compactJson(root);
}

// The node that a checked file's records are described on: its list, where it keeps one beside its check.
Json::Value& recordsOf(Json::Value& root, bool checked) {
    return checked && root.isObject() && root.isMember(kListKey) ? root[kListKey] : root;
}

}  // namespace

SavedModel::SavedModel(std::string fileName) : m_fileName(std::move(fileName)) {}

SavedModel::~SavedModel() = default;

LoadResult SavedModel::load() {
    return loadFields(
        m_fileName, [this](SaveFields& f) { describe(f); }, m_checked);
}

void SavedModel::save() {
    queueFields(
        m_fileName, [this](SaveFields& f) { describe(f); }, m_checked);
}

bool SavedModel::saveNow() {
    return saveFields(
        m_fileName, [this](SaveFields& f) { describe(f); }, m_checked);
}

bool SavedModel::saveSynced() {
    {
        const SaveTogether synced(true);
        save();
    }
    return Files::isSaved(m_fileName);
}

// A commit that failed is held with everything it saved, and carried by the next one.
bool SavedModel::saveAgain() {
    return Files::finishSaves();
}

// The newest generation of the file whose every value present is of its type and within its range.
LoadResult loadFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe, bool checked) {
    if (fileName.empty()) return LoadResult::Missing;
    bool damaged = false;
    const auto text = Files::readGoodSave(
        fileName,
        [&describe, checked](std::string_view text) {
            auto root = parseJson(text);
            if (!root || !(root->isObject() || root->isArray())) return false;
            if (checked && !SaveCheck::holds(*root)) return false;
            // Records of value are never written as nothing: an object that holds none of them was emptied.
            if (checked && root->isObject() && root->empty()) return false;
            bool wrong = false;
            SaveFields fields(recordsOf(*root, checked), SaveFields::Direction::Check, &wrong);
            describe(fields);
            return !wrong;
        },
        &damaged);
    if (!text) return damaged ? LoadResult::Damaged : LoadResult::Missing;
    auto root = parseJson(*text);
    SaveFields fields(recordsOf(*root, checked), SaveFields::Direction::Load);
    describe(fields);
    return LoadResult::Loaded;
}

bool saveFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe, bool checked) {
    return fileName.empty() || Files::writeSave(fileName, textOf(describe, checked));
}

void queueFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe, bool checked) {
    if (!fileName.empty()) Files::queueSave(fileName, textOf(describe, checked));
}

bool readFields(std::string_view json, const std::function<void(SaveFields&)>& read) {
    auto root = parseJson(json);
    if (!root || !(root->isObject() || root->isArray())) return false;
    SaveFields fields(*root, SaveFields::Direction::Load);
    read(fields);
    return true;
}
