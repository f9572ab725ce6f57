// Reading the saves: each from the disk once, the newest good generation of one that may be damaged, and a save
// that exists and cannot be read stopping the commits.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/FilesState.h"
#include "engine/storage/Journal.h"
#include "engine/storage/SaveFolder.h"

namespace engine {
using namespace files;
namespace {

// Errors of something in a save's place that is no save: it is moved aside unread.
bool isNoSave(int error) {
    return error == EISDIR || error == ELOOP || error == ENODEV || error == EFBIG;
}

// A save that exists and cannot be read stops every commit from now on, and is told once.
void stopOnUnreadable(std::string_view name, int error) {
    Folders& all = folders();
    if (!all.unreadable.empty()) return;
    all.unreadable = "cannot read the save " + savePath(name) + ": " + std::strerror(error) +
                     "; nothing is saved, so that nothing is written over it";
    log(all.unreadable);
    if (all.cannotRead) all.cannotRead(std::string(name), error);
}

// The file as it lies on disk; false when it exists and cannot be read.
bool readOnDisk(std::string_view name, std::optional<std::string>& text) {
    if (const auto read = folders().readAtStart.find(name); read != folders().readAtStart.end()) {
        text = std::move(read->second);
        folders().readAtStart.erase(read);
        return true;
    }
    const SaveFolder& folder = folders().disk->folder;
    SaveFolder::Reading reading = folder.read(name);
    text = std::move(reading.text);
    if (reading.error == 0 || reading.error == ENOENT) return true;
    // Something in the save's place that is not a file, or an endless one, is moved aside unread. A name that cannot
    // even be looked up is a file as far as the folder knows: its ELOOP is one of the path, not a link in its place.
    if (reading.error == EFBIG || (isNoSave(reading.error) && folder.kind(name) != SaveFolder::Kind::Regular)) {
        folder.setAside(name);
        return true;
    }
    stopOnUnreadable(name, reading.error);
    return false;
}

// Names that the game never reads as saves: what was set aside, the journal, the probe's files.
bool isNoSaveName(std::string_view name) {
    return name.starts_with('.') || name.starts_with(Journal::kName) || name.ends_with(".bad") ||
           name.find(".bad.") != std::string_view::npos;
}

}  // namespace

std::string Files::findUnreadableSave() {
    Folders& all = folders();
    if (!all.disk) return "no data folder";
    const SaveFolder& folder = all.disk->folder;
    for (const std::string& name : folder.names()) {
        if (isNoSaveName(name) || folder.kind(name) != SaveFolder::Kind::Regular) continue;
        std::optional<std::string> text;
        if (!readOnDisk(name, text)) return all.unreadable;
        if (text) all.readAtStart.emplace(name, std::move(*text));
    }
    return "";
}

const std::string& Files::unreadableSave() {
    return folders().unreadable;
}

void Files::onCannotRead(std::function<void(const std::string& name, int error)> tell) {
    folders().cannotRead = std::move(tell);
}

std::optional<std::string> Files::readSave(std::string_view name) {
    if (const Change* asked = askedFor(name)) return asked->data;
    if (!folders().disk) return std::nullopt;
    std::optional<std::string> text;
    readOnDisk(name, text);
    return text;
}

std::optional<std::string> Files::readGoodSave(std::string_view name,
                                               const std::function<bool(std::string_view)>& isGood, bool* damaged) {
    if (damaged) *damaged = false;
    if (const Change* asked = askedFor(name)) return asked->data;
    if (!folders().disk) return std::nullopt;
    const SaveFolder& folder = folders().disk->folder;
    for (const std::string& generation : {std::string(name), std::string(name) + std::string(kPrevious)}) {
        const SaveFolder::Kind kind = folder.kind(generation);
        if (kind == SaveFolder::Kind::Absent) continue;
        // A generation that cannot be read is no reason to read an older one: a commit on that would replace it.
        std::optional<std::string> text;
        if (!readOnDisk(generation, text)) return std::nullopt;
        if (text && !text->empty() && (!isGood || isGood(*text))) {
            // A save that an older build wrote once has no previous generation: it gets one of this good text.
            if (generation == name && folder.kind(generation + std::string(kPrevious)) == SaveFolder::Kind::Absent &&
                std::ranges::find(folders().withoutPrevious, name, &Change::name) == folders().withoutPrevious.end()) {
                Change change;
                change.name = generation;
                change.data = *text;
                folders().withoutPrevious.push_back(std::move(change));
            }
            return text;
        }
        if (text && kind == SaveFolder::Kind::Regular) folder.setAside(generation);
        if (damaged && (text || kind != SaveFolder::Kind::Regular)) *damaged = true;
    }
    return std::nullopt;
}

// Neither generation of a save that is not held is touched by the writer.
bool Files::setAsideBadSave(std::string_view name) {
    if (askedFor(name) || !folders().disk) return false;
    const SaveFolder& folder = folders().disk->folder;
    const std::string previous = std::string(name) + std::string(kPrevious);
    const std::string newest = folder.kind(name) == SaveFolder::Kind::Regular ? std::string(name) : previous;
    if (folder.kind(newest) != SaveFolder::Kind::Regular) return false;
    if (const auto read = folders().readAtStart.find(newest); read != folders().readAtStart.end())
        folders().readAtStart.erase(read);
    return folder.setAside(newest);
}

}  // namespace engine
