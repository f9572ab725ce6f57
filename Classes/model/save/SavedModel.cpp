#include "model/save/SavedModel.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

using namespace engine;

LoadResult SavedModel::load() {
    return loadFields(m_fileName, [this](SaveFields& f) { describe(f); });
}

void SavedModel::save() {
    saveFields(m_fileName, [this](SaveFields& f) { describe(f); });
}

LoadResult loadFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    const auto text = fileName.empty() ? std::nullopt : Files::readSave(fileName);
    if (!text || text->empty()) return LoadResult::Missing;
    if (readFields(*text, describe)) return LoadResult::Loaded;
    Files::setAsideBadSave(fileName);
    return LoadResult::Damaged;
}

void saveFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    if (fileName.empty()) return;
    Json::Value root(Json::objectValue);
    SaveFields fields(root, SaveFields::Direction::Save);
    describe(fields);
    Files::writeSave(fileName, compactJson(root));
}

bool readFields(std::string_view json, const std::function<void(SaveFields&)>& read) {
    auto root = parseJson(json);
    if (!root || !(root->isObject() || root->isArray())) return false;
    SaveFields fields(*root, SaveFields::Direction::Load);
    read(fields);
    return true;
}
