// Base of every model that keeps its state in one JSON file of the writable folder. A model gives its members their
// defaults, names its file, lists its keys in describe(), calls load() in its constructor and save() after a change.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "model/save/SaveFields.h"

enum class LoadResult {
    Loaded,
    Missing,  // No file, or an empty one.
    Damaged,  // Not a JSON object or array; the text is kept as NAME.bad.
};

class SavedModel : public engine::Object {
public:
    // Whatever cannot be read keeps the value it has.
    LoadResult load();
    // Queues the file for the disk (see engine::Files::queueSave). A model whose save failed is saved again by
    // saveAgain().
    void save();
    // Writes the file before it returns; whether it reached the disk.
    bool saveNow();

    // Waits for the queued saves, then saves once more every model whose latest save failed, as after a full disk;
    // whether all of them are saved now.
    static bool saveAgain();

    const std::string& fileName() const { return m_fileName; }

protected:
    explicit SavedModel(std::string fileName = {});
    ~SavedModel() override;

    // For a model with one file per period. Without a name, nothing is loaded or saved.
    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }

    virtual void describe(SaveFields& f) = 0;

private:
    std::string m_fileName;
    bool m_hasSaved = false;
};

// The same for a model's second file, or for a class that cannot derive from SavedModel.
LoadResult loadFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe);
// Whether the file reached the disk; true when there is no file to write.
bool saveFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe);
// Queues the file, as SavedModel::save does.
void queueFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe);

// Reads keys just as safely from any other JSON text, such as a service's reply. False when it does not parse.
bool readFields(std::string_view json, const std::function<void(SaveFields&)>& read);
