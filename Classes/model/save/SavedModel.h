// Base of every model that keeps its state in one JSON file of the writable folder. A model gives its members their
// defaults, names its file, lists its keys in describe(), calls load() in its constructor and save() after a change.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "model/save/SaveFields.h"

enum class LoadResult {
    Loaded,
    Missing,  // No file.
    // No generation of the file is whole: each is empty, not a JSON object or array, or holds a value of the wrong
    // type or out of its range, and is kept as NAME.bad.
    Damaged,
};

class SavedModel : public engine::Object {
public:
    // From the newest whole generation of the file; what it does not hold keeps the value it has.
    LoadResult load();
    // Queues the file for the frame's commit (see engine::Files::queueSave).
    void save();
    // Commits the file, with everything saved before it, before it returns; whether it reached the disk.
    bool saveNow();
    // The same as a synced commit: staged and synced before it is put in place, for a record of what a service is
    // asked to change for good, so that a start after a power cut finds the request and settles it.
    bool saveSynced();

    // Commits once more what a full disk refused, with everything saved since; whether it is on disk now.
    static bool saveAgain();

    const std::string& fileName() const { return m_fileName; }

protected:
    explicit SavedModel(std::string fileName = {});
    ~SavedModel() override;

    // For a model with one file per period. Without a name, nothing is loaded or saved.
    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
    // For a file whose records hold value: it carries a check of its contents (SaveCheck), and a generation whose
    // check does not match is damaged. Called before the first load.
    void keepChecked() { m_checked = true; }

    virtual void describe(SaveFields& f) = 0;

private:
    std::string m_fileName;
    bool m_checked = false;
};

// The same for a model's second file, or for a class that cannot derive from SavedModel.
// `checked` as for SavedModel::keepChecked.
LoadResult loadFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe,
                      bool checked = false);
// Whether the file reached the disk; true when there is no file to write.
bool saveFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe, bool checked = false);
// Queues the file, as SavedModel::save does.
void queueFields(const std::string& fileName, const std::function<void(SaveFields&)>& describe, bool checked = false);

// Reads keys just as safely from any other JSON text, such as a service's reply. False when it does not parse.
bool readFields(std::string_view json, const std::function<void(SaveFields&)>& read);
