#include "model/save/SavedModel.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// The models whose latest save failed.
std::vector<SavedModel*>& unsaved() {
    static auto* models = new std::vector<SavedModel*>;
    return *models;
}

}  // namespace

SavedModel::~SavedModel() {
    std::erase(unsaved(), this);
}

LoadResult SavedModel::load() {
    return loadFields(m_fileName, [this](SaveFields& f) { describe(f); });
}

bool SavedModel::save() {
    const bool saved = saveFields(m_fileName, [this](SaveFields& f) { describe(f); });
    const bool listed = std::ranges::count(unsaved(), this) != 0;
    if (!saved && !listed) unsaved().push_back(this);
    if (saved && listed) std::erase(unsaved(), this);
    return saved;
}

bool SavedModel::saveAgain() {
    for (SavedModel* model : std::vector(unsaved())) model->save();
    return unsaved().empty();
}

LoadResult loadFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    const auto text = fileName.empty() ? std::nullopt : Files::readSave(fileName);
    if (!text || text->empty()) return LoadResult::Missing;
    if (readFields(*text, describe)) return LoadResult::Loaded;
    Files::setAsideBadSave(fileName);
    return LoadResult::Damaged;
}

bool saveFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    if (fileName.empty()) return true;
    Json::Value root(Json::objectValue);
    SaveFields fields(root, SaveFields::Direction::Save);
    describe(fields);
    return Files::writeSave(fileName, compactJson(root));
}

bool readFields(std::string_view json, const std::function<void(SaveFields&)>& read) {
    auto root = parseJson(json);
    if (!root || !(root->isObject() || root->isArray())) return false;
    SaveFields fields(*root, SaveFields::Direction::Load);
    read(fields);
    return true;
}
