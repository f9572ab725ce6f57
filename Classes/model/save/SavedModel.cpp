#include "model/save/SavedModel.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Every model alive, for saveAgain.
std::vector<SavedModel*>& models() {
    static auto* all = new std::vector<SavedModel*>;
    return *all;
}

std::string textOf(const std::function<void(SaveFields&)>& describe) {
    Json::Value root(Json::objectValue);
    SaveFields fields(root, SaveFields::Direction::Save);
    describe(fields);
    return compactJson(root);
}

}  // namespace

SavedModel::SavedModel(std::string fileName) : m_fileName(std::move(fileName)) {
    models().push_back(this);
}

SavedModel::~SavedModel() {
    std::erase(models(), this);
}

LoadResult SavedModel::load() {
    return loadFields(m_fileName, [this](SaveFields& f) { describe(f); });
}

void SavedModel::save() {
    m_hasSaved = true;
    queueFields(m_fileName, [this](SaveFields& f) { describe(f); });
}

bool SavedModel::saveNow() {
    m_hasSaved = true;
    return saveFields(m_fileName, [this](SaveFields& f) { describe(f); });
}

// Only a model that saved itself writes its file again: another one of the same file may only have read it.
bool SavedModel::saveAgain() {
    Files::finishSaves();
    bool saved = true;
    for (SavedModel* model : std::vector(models())) {
        if (model->m_hasSaved && !model->m_fileName.empty() && !Files::isSaved(model->m_fileName))
            saved = model->saveNow() && saved;
    }
    return saved;
}

LoadResult loadFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    const auto text = fileName.empty() ? std::nullopt : Files::readSave(fileName);
    if (!text || text->empty()) return LoadResult::Missing;
    if (readFields(*text, describe)) return LoadResult::Loaded;
    Files::setAsideBadSave(fileName);
    return LoadResult::Damaged;
}

bool saveFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    return fileName.empty() || Files::writeSave(fileName, textOf(describe));
}

void queueFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe) {
    if (!fileName.empty()) Files::queueSave(fileName, textOf(describe));
}

bool readFields(std::string_view json, const std::function<void(SaveFields&)>& read) {
    auto root = parseJson(json);
    if (!root || !(root->isObject() || root->isArray())) return false;
    SaveFields fields(*root, SaveFields::Direction::Load);
    read(fields);
    return true;
}
