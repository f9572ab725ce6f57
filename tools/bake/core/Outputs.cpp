/*
 * Decides for each named thing whether its files can stay, come from the cache or must be made.
 * The constructor loads the last run's record into m_previous, which only gets looked up
 * afterwards; whatever is kept or written goes through remember into m_current and m_wanted under
 * the mutex. Once all steps are done, finish saves the new record and removes what nobody wanted.
 */
#include "bake/core/Outputs.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "bake/core/Hash.h"

namespace bake {

namespace fs = std::filesystem;

namespace {

// Several files as one cache entry: for each a line with its path and size, then its bytes.
std::string bundle(const std::vector<OutputFile>& files) {
    std::ostringstream out;
    // The size before the bytes lets them hold anything, line breaks and quotes included.
    for (const OutputFile& file : files) out << std::quoted(file.path) << file.bytes.size() << '\n' << file.bytes;
    return out.str();
}

std::vector<OutputFile> unbundle(const std::string& bytes) {
    std::vector<OutputFile> files;
    std::istringstream in(bytes);
    std::string path;
    for (size_t size = 0; in >> std::quoted(path) >> size;) {
        // Checked before the string is made, so that a damaged size cannot ask for huge memory. An
        // empty result counts as a cache miss in produce.
        if (size > bytes.size()) return {};
        files.push_back({path, std::string(size, '\0')});
        // Skips just the line break after the size, since the bytes may themselves begin with
        // white space.
        if (!in.ignore().read(files.back().bytes.data(), static_cast<std::streamsize>(size))) return {};
    }
    return files;
}

}  // namespace

Outputs::Outputs(Path folder, Path recordFile, const Cache& cache, Problems& problems)
    : m_folder(std::move(folder)), m_recordFile(std::move(recordFile)), m_cache(cache), m_problems(problems) {
    std::istringstream in(readFile(m_recordFile).value_or(""));
    // A name with several files has a row for each, and the rows are gathered again here.
    for (std::string name, hash, path; in >> std::quoted(name) >> hash >> std::quoted(path);) {
        m_previous[name].hash = hash;
        m_previous[name].paths.push_back(path);
    }
    // An interrupted run must not leave a record of files that it has since replaced.
    std::error_code ignored;
    fs::remove(m_recordFile, ignored);
}

void Outputs::write(const std::string& path, std::string_view bytes) {
    const std::string hash = Hash().add(bytes).text();
    if (!keepIfCurrent(path, hash)) replace(path, hash, {{path, std::string(bytes)}});
}

void Outputs::copy(const std::string& path, const Path& source) {
    if (const auto bytes = readFile(source)) return write(path, *bytes);
    m_problems.add(source.string(), "cannot be read");
}

void Outputs::produce(const std::string& name, const std::string& hash, const Maker& make) {
    if (keepIfCurrent(name, hash)) return;
    // The name is hashed too, because the bundle holds paths: two names with equal inputs must not
    // get each other's files.
    const std::string key = Hash().add(name).add(hash).text();
    std::vector<OutputFile> files = unbundle(m_cache.find(key).value_or(""));
    if (files.empty()) {
        files = make();
        if (files.empty()) return;
        m_cache.store(key, bundle(files));
    }
    replace(name, hash, files);
}

bool Outputs::keepIfCurrent(const std::string& name, const std::string& hash) {
    const auto found = m_previous.find(name);
    if (found == m_previous.end() || found->second.hash != hash) return false;
    const auto exists = [this](const std::string& path) { return fs::exists(m_folder / path); };
    if (!std::ranges::all_of(found->second.paths, exists)) return false;
    // A kept file must be remembered as well, or finish would remove it.
    remember(name, found->second);
    return true;
}

void Outputs::replace(const std::string& name, const std::string& hash, const std::vector<OutputFile>& files) {
    Record record{hash};
    for (const OutputFile& file : files) {
        // A thing that fails to write stays out of the new record, so the next run tries it again.
        if (!writeFile(m_folder / file.path, file.bytes)) return m_problems.add(file.path, "cannot be written");
        record.paths.push_back(file.path);
    }
    remember(name, record);
}

void Outputs::remember(const std::string& name, const Record& record) {
    std::lock_guard lock(m_mutex);
    m_current[name] = record;
    for (const std::string& path : record.paths) {
        // Paths are normalised here and in finish, so that two spellings of one file match.
        if (!m_wanted.insert((m_folder / path).lexically_normal()).second) m_problems.add(path, "is made twice");
    }
}

void Outputs::finish() {
    std::ostringstream out;
    for (const auto& [name, record] : m_current) {
        for (const std::string& path : record.paths) {
            out << std::quoted(name) << ' ' << record.hash << ' ' << std::quoted(path) << '\n';
        }
    }
    writeFile(m_recordFile, out.str());
    // After a problem m_wanted may lack the files of whatever failed, and removing them would lose
    // the last good ones.
    if (!m_problems.empty()) return;
    for (const Path& file : findFiles(m_folder)) {
        std::error_code ignored;
        if (!m_wanted.contains(file.lexically_normal())) fs::remove(file, ignored);
    }
}

}  // namespace bake
