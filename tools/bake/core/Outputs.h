// The baked content folder. It remembers what each file was made from, so that only changed things are made again,
// and what this run asked for, so that the rest can be removed. Safe to call from several threads.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "bake/core/Cache.h"
#include "bake/core/Problems.h"

namespace bake {

struct OutputFile {
    std::string path;  // Relative to the content folder.
    std::string bytes;
};

class Outputs {
public:
    using Maker = std::function<std::vector<OutputFile>()>;

    Outputs(Path folder, Path recordFile, const Cache& cache, Problems& problems);

    // For cheap things: writes the file unless it already holds these bytes.
    void write(const std::string& path, std::string_view bytes);
    void copy(const std::string& path, const Path& source);

    // For costly things: calls `make` only when neither the folder nor the cache has the files called `name` made from
    // inputs with this hash. A maker that fails reports its problem and returns nothing.
    void produce(const std::string& name, const std::string& hash, const Maker& make);

    // Saves the record and, after a run without problems, removes the files that no step asked for.
    void finish();

private:
    struct Record {
        std::string hash;
        std::vector<std::string> paths;
    };

    bool keepIfCurrent(const std::string& name, const std::string& hash);
    void replace(const std::string& name, const std::string& hash, const std::vector<OutputFile>& files);
    void remember(const std::string& name, const Record& record);

    Path m_folder;
    Path m_recordFile;
    const Cache& m_cache;
    Problems& m_problems;
    std::map<std::string, Record> m_previous;
    std::mutex m_mutex;
    std::map<std::string, Record> m_current;
    std::set<Path> m_wanted;
};

}  // namespace bake
