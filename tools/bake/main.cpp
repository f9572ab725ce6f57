/*
 * Turns the command line into one of two runs: baking a whole project, or drawing a contact sheet
 * when --contact is given. Both runs get the same cache and collect their errors in one Problems
 * list instead of stopping at the first. What that list holds at the end is printed to the error
 * stream and decides the exit code.
 */
#include <cstdlib>
#include <iostream>
#include <map>

#include "bake/Steps.h"
#include "bake/pictures/ContactSheet.h"

namespace {

constexpr const char* kUsage = R"(Usage: tidelorn-bake [--source DIR] [--build DIR]
       tidelorn-bake --contact MANIFEST_OR_FOLDER [--out FILE.png] [--match REGEX] [--zoom FACTOR]
Bakes the content of the project in DIR (default: here), or draws the frames of some manifests on one labelled picture.
)";
constexpr size_t kMostProblemsShown = 30;

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options = {
        {"--source", "."}, {"--build", "build"}, {"--contact", ""}, {"--out", "build/contact.png"},
        {"--match", ""},   {"--zoom", "1"},
    };
    for (int i = 1; i < argc; i += 2) {
        // The arguments are read as pairs of name and value, so an unknown name or a last name
        // without a value ends here. "--help" is no key of the map either, which is how it reaches
        // the usage text, but it counts as success.
        if (!options.contains(argv[i]) || i + 1 == argc) {
            std::cerr << kUsage;
            return std::string_view(argv[i]) == "--help" ? EXIT_SUCCESS : EXIT_FAILURE;
        }
        options[argv[i]] = argv[i + 1];
    }

    const auto pathOf = [&](const char* option) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(options[option]));
    };
    const char* sharedCache = std::getenv("TIDELORN_BAKE_CACHE");
    const bake::Cache cache(sharedCache ? sharedCache : pathOf("--build") / "bake-cache");
    bake::Problems problems;
    if (!std::filesystem::is_directory(pathOf("--source") / "Art")) {
        problems.add(options["--source"], "has no folder Art");
    } else if (options["--contact"].empty()) {
        bake::bakeAll(pathOf("--source"), pathOf("--build"), cache, problems);
    } else {
        const bake::ContactSheet sheet{pathOf("--contact"), options["--match"], std::atof(options["--zoom"].c_str())};
        sheet.write(pathOf("--source") / "Art", pathOf("--out"), cache, problems);
    }

    const std::vector<std::string> lines = problems.lines();
    // With 42 problems, 30 lines are printed and then "and 12 more".
    for (size_t i = 0; i < std::min(lines.size(), kMostProblemsShown); ++i) std::cerr << "error: " << lines[i] << '\n';
    if (lines.size() > kMostProblemsShown) std::cerr << "and " << lines.size() - kMostProblemsShown << " more\n";
    return lines.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
