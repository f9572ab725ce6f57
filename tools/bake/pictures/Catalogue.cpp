/*
 * Reads the JSON manifests below the art folder into one catalogue of frames, animations and
 * styles. Each manifest passes through addManifest, which hands its frame patterns to addFamily;
 * that spells a pattern out into parameter sets, and addMember turns each set into a named frame.
 * Frames and animations point into the deques of manifests and recipes, so those only grow at the
 * end, where earlier addresses stay valid. Names are shared by all manifests. Whether the frames
 * of an animation exist is checked last, when every manifest has been read.
 */
#include "bake/pictures/Catalogue.h"

#include <algorithm>

namespace bake {

namespace {

constexpr std::string_view kManifestKeys[] = {"sheet",    "folder", "svg",        "smallPages",
                                              "defaults", "frames", "animations", "styles"};
constexpr std::string_view kAnimationKeys[] = {"frames", "delay"};
constexpr const char* kDefaultFolder = "QX_GameView";
constexpr double kDefaultDelay = 0.08;

// JsonCpp lists members sorted by name, so their offsets in the source text bring back the written
// order. That order decides the order of the frames and which of two equal names is the second.
// Anything but an object gives no keys, so a manifest may leave a section out.
std::vector<std::string> keysAsWritten(const Json::Value& object) {
    if (!object.isObject()) return {};
    std::vector<std::string> keys = object.getMemberNames();
    std::ranges::sort(keys, {}, [&](const std::string& key) { return object[key].getOffsetStart(); });
    return keys;
}

std::string withExtension(const std::string& name) {
    return name.ends_with(".png") || name.ends_with(".jpg") ? name : name + ".png";
}

// Fills a %d or %02d in a name.
std::string numbered(std::string name, std::string number) {
    // "fish_%02d.png" with the number "7" becomes "fish_07.png". A plain %d gives the width 0 and
    // so no padding, and a number longer than the width is kept whole. A name without a
    // placeholder comes back unchanged.
    const size_t start = name.find('%'), end = name.find('d', start);
    if (end == name.npos) return name;
    const size_t width = std::strtoul(name.c_str() + start + 1, nullptr, 10);
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    return name.replace(start, end - start + 1, number);
}

// The parameters that "each" or "rows" give to the members of a family; one empty set without either.
std::vector<Parameters> rowsOf(const Fields& fields) {
    std::vector<Parameters> rows;
    for (const std::string& value : fields.texts("each")) rows.push_back({{"v", value}});
    const Json::Value& table = fields.raw("rows");
    if (fields.has("rows") && (!table.isArray() || table.size() < 2)) fields.fail("\"rows\" needs names and values");
    // The first row holds the names and each later one a member: [["colour", "size"], ["red",
    // "big"], ["blue", "small"]] gives two sets, the first with colour "red" and size "big".
    for (Json::ArrayIndex row = 1; table.isArray() && row < table.size(); ++row) {
        if (!table[0].isArray() || !table[row].isArray() || table[row].size() != table[0].size()) {
            fields.fail("row " + std::to_string(row) + " does not have one value for each name of the first row");
            return {};
        }
        Parameters& values = rows.emplace_back();
        for (Json::ArrayIndex column = 0; column < table[0].size(); ++column) {
            values[fields.textOf(table[0][column])] = fields.textOf(table[row][column]);
        }
    }
    // Emplacing leaves a column that is itself called "row" or "n" as it is. "row" counts from 0
    // and "n" from 1.
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row].emplace("row", std::to_string(row));
        rows[row].emplace("n", std::to_string(row + 1));
    }
    // A plain frame still needs one pass through addFamily. Its set has no "n", so addMember
    // leaves its name unnumbered.
    if (rows.empty()) rows.emplace_back();
    return rows;
}

}  // namespace

Catalogue::Catalogue(const Path& art, Problems& problems) : m_problems(problems) {
    for (const Path& path : findFiles(art, ".json")) {
        const std::string name = path.lexically_relative(art.parent_path()).string();
        std::string error;
        const std::optional<Json::Value> root = readJson(path, error);
        if (!root) {
            // A JSON file with neither "frames" nor "styles" is passed over without a problem, but
            // one that cannot be parsed is reported.
            problems.add(name, error);
        } else if (root->isObject() && (root->isMember("frames") || root->isMember("styles"))) {
            addManifest(path, name, *root);
        }
    }
    // An animation may list frames of a manifest that is read after its own, so this has to wait
    // until all of them are in.
    for (const auto& [name, animation] : m_animations) {
        for (const std::string& frame : animation.frames) {
            if (!findFrame(frame)) problems.add(animation.manifest->name + ": " + name, "no frame \"" + frame + "\"");
        }
    }
}

const Frame* Catalogue::findFrame(const std::string& name) const {
    // Callers may leave out the extension: "crab" finds "crab.png".
    const auto found = m_framesByName.find(withExtension(name));
    return found == m_framesByName.end() ? nullptr : found->second;
}

const Json::Value* Catalogue::findStyle(const std::string& name) const {
    const auto found = m_styles.find(name);
    return found == m_styles.end() ? nullptr : &found->second;
}

Json::Value Catalogue::longForm(const Json::Value& recipe) {
    if (!recipe.isString()) return recipe;
    const std::string text = recipe.asString();
    Json::Value spelled;
    // "crab.svg" and "crab.svg#claw" become {"svg": ...}, while "crab" becomes {"frame": "crab"}.
    spelled[text.find('#') != text.npos || text.ends_with(".svg") ? "svg" : "frame"] = text;
    return spelled;
}

void Catalogue::addManifest(const Path& path, const std::string& name, const Json::Value& root) {
    std::string error;
    const Fields fields(root, {}, error);
    fields.allowOnly(kManifestKeys);
    for (const char* key : {"frames", "animations", "styles", "defaults"}) {
        if (fields.has(key) && !root[key].isObject()) fields.fail(std::string("\"") + key + "\" must be an object");
    }
    m_manifests.push_back({path, name, fields.text("folder", kDefaultFolder), fields.text("sheet"), fields.text("svg"),
                           fields.flag("smallPages")});
    // Tested only after the manifest is stored, because reading its texts and its flag can fail as
    // well. A manifest with an error here adds no styles, frames or animations.
    if (!error.empty()) return m_problems.add(name, error);

    for (const std::string& style : keysAsWritten(root["styles"])) {
        if (!m_styles.emplace(style, root["styles"][style]).second)
            m_problems.add(name, "a second style \"" + style + "\"");
    }
    for (const std::string& pattern : keysAsWritten(root["frames"])) {
        const Json::Value recipe = longForm(root["frames"][pattern]);
        // A short text that names another frame does not take the manifest's defaults. One that
        // names a drawing does, and so does any recipe written as an object.
        const bool isAlias = root["frames"][pattern].isString() && recipe.isMember("frame");
        addFamily(m_manifests.back(), pattern,
                  m_recipes.emplace_back(isAlias ? recipe : overlaid(root["defaults"], recipe)));
    }
    for (const std::string& animation : keysAsWritten(root["animations"])) {
        addAnimation(m_manifests.back(), animation, root["animations"][animation]);
    }
}

void Catalogue::addFamily(const Manifest& manifest, const std::string& pattern, const Json::Value& recipe) {
    // All members share this error. The first one stops the rest of the family, while members
    // added before it stay in the catalogue.
    std::string error;
    Json::Value bare = recipe;  // Its "with" may use the parameters that are only now being worked out.
    if (bare.isObject()) bare.removeMember("with");
    for (Parameters parameters : rowsOf(Fields(bare, {}, error))) {
        const Fields fields(bare, parameters, error);
        if (!fields.has("range")) {
            addMember(manifest, pattern, recipe, parameters, error);
            continue;
        }
        // Both ends belong to the range, and a single number stands for a range of one. [3, 6] has
        // the count 4: "n" runs 3, 4, 5, 6, "t" runs 0, 0.25, 0.5, 0.75 and "u" runs from 0 to 1
        // in thirds. So "t" stops one step short of 1, as a loop needs, and "u" reaches it. "n"
        // replaces the one that rowsOf gave.
        const std::vector<double> range = fields.numbers("range", 2);
        const double count = range[1] - range[0] + 1;
        if (count < 1) fields.fail("the \"range\" is empty");
        for (int step = 0; step < count && error.empty(); ++step) {
            parameters["n"] = numberText(range[0] + step);
            parameters["t"] = numberText(step / count);
            // The lower limit of 1 avoids dividing zero by zero when the range has one member.
            parameters["u"] = numberText(step / std::max(1.0, count - 1));
            addMember(manifest, pattern, recipe, parameters, error);
        }
    }
    if (!error.empty()) m_problems.add(manifest.name + ": " + pattern, error);
}

void Catalogue::addMember(const Manifest& manifest, const std::string& pattern, const Json::Value& recipe,
                          const Parameters& parameters, std::string& error) {
    // Here the full recipe is used, so its "with" is worked out with the parameters of this one
    // member.
    const Fields fields(recipe, parameters, error);
    std::string name = withExtension(fields.textOf(pattern));
    if (parameters.contains("n")) name = numbered(name, parameters.at("n"));
    // This also catches a family whose pattern does not vary, since its second member repeats the
    // first one's name.
    if (const Frame* other = findFrame(name))
        fields.fail("\"" + name + "\" is already a frame of " + other->manifest->name);
    if (!error.empty()) return;

    const bool loose = manifest.sheet.empty() || name.ends_with(".jpg") || fields.number("loose") != 0;
    // The parameters are stored without those of "with". A Fields made from the recipe and these
    // parameters adds them again.
    m_framesByName[name] = &m_frames.emplace_back(Frame{name, &manifest, &recipe, parameters, loose});
    if (fields.has("animation")) animationOf(manifest, fields.text("animation"), fields).frames.push_back(name);
}

void Catalogue::addAnimation(const Manifest& manifest, const std::string& name, const Json::Value& description) {
    std::string error;
    const Fields fields(description, {}, error);
    fields.allowOnly(kAnimationKeys);
    Animation& animation = animationOf(manifest, name, fields);
    for (const std::string& frame : fields.texts("frames")) animation.frames.push_back(withExtension(frame));
    if (!error.empty()) m_problems.add(manifest.name + ": " + name, error);
}

Animation& Catalogue::animationOf(const Manifest& manifest, const std::string& name, const Fields& fields) {
    // Whoever names an animation first creates it and sets its delay; later mentions get the same
    // entry with its delay unchanged. As addManifest handles frames before animations, frames that
    // join through their recipe come before the ones listed under "animations".
    Animation& animation =
        m_animations.emplace(name, Animation{&manifest, fields.number("delay", kDefaultDelay)}).first->second;
    if (animation.manifest != &manifest)
        fields.fail("\"" + name + "\" is already an animation of " + animation.manifest->name);
    if (manifest.sheet.empty()) fields.fail("an animation needs a \"sheet\"");
    return animation;
}

}  // namespace bake
