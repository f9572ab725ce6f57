/*
 * Turns names into pictures, animations and textures, and loads, warms, holds or frees the pixels
 * behind them. A name goes to the one Library, which looks among what it has read, then in the
 * index for a sheet to read, and for a picture lastly for a loose file. Holds are made from the
 * textures that a list of names comes to, or from those a node tree names while the Renderer
 * collects instead of drawing. The pointers handed out lead into the Library's maps, from which
 * nothing is erased.
 */
#include "engine/render/Pictures.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Content.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/PropertyList.h"
#include "engine/widgets/Label.h"

namespace engine {
namespace {

// The transparent comparison lets find() take a string_view without building a string. A map's
// nodes stay where they are as it grows, which the pointers to its values rely on.
template <typename T>
using ByName = std::map<std::string, T, std::less<>>;

// The sheets, read one by one as their names are asked for.
class Library {
public:
    static Library& instance() {
        // Made at the first call and not destroyed, so pictures can still be reached while other
        // statics are torn down at exit.
        static auto* library = new Library;
        return *library;
    }

    const Picture* picture(std::string_view name) {
        // Frames come before files: a loose file with the name of a frame in the index is reached
        // only if the frame's sheet does not yield it.
        if (const Picture* picture = lookUp(m_pictures, m_sheetOfFrame, name)) return picture;
        Texture* texture = Files::exists(name) ? Texture::ofFile(std::string(name)) : nullptr;
        if (!texture) return nullptr;
        // The whole file becomes one picture and is stored under its name, so the next request
        // ends at lookUp().
        return &(
            m_pictures[std::string(name)] = {std::string(name), texture, {0, 0, texture->width(), texture->height()}});
    }

    const Animation* animation(std::string_view name) { return lookUp(m_animations, m_sheetOfAnimation, name); }

    // The pages of a sheet, or the one texture of a picture.
    std::set<Texture*> texturesOf(std::string_view name) {
        if (!name.ends_with(".plist")) {
            const Picture* found = Pictures::get(name);
            return found ? std::set{found->texture} : std::set<Texture*>{};
        }
        // The path is resolved just as lookUp() does it, so that a sheet has one key in
        // m_pagesOfSheet whichever way it is reached.
        return loadSheet(Files::find(name).value_or(std::string(name)));
    }

    // The pictures of a sheet, or the one picture named.
    std::vector<const Picture*> picturesOf(std::string_view name) {
        if (!name.ends_with(".plist")) {
            const Picture* found = Pictures::get(name);
            return found ? std::vector{found} : std::vector<const Picture*>{};
        }
        // This has to come before the loop, as it reads the sheet and so puts its pictures into
        // m_pictures.
        const std::set<Texture*> pages = texturesOf(name);
        std::vector<const Picture*> pictures;
        for (const auto& [pictureName, picture] : m_pictures) {
            // Pictures are matched by page, so those of another sheet that uses the same page are
            // included.
            if (pages.contains(picture.texture)) pictures.push_back(&picture);
        }
        return pictures;
    }

private:
    // Each line of the index is "frame" or "animation", a name and a sheet, apart by tabs. A damaged index is one
    // fault that names it, and what it lists up to the damage stays usable.
    Library() {
        const std::optional<std::string> text = Files::read(kIndex);
        // A missing index is not reported here; both maps then stay empty, and only loose files
        // and sheets named outright are found.
        if (text && text->empty()) reportBroken(kIndex, "it is empty");
        std::istringstream index(text.value_or(""));
        size_t number = 0;
        for (std::string line; std::getline(index, line);) {
            ++number;
            std::istringstream fields(line);
            std::string kind, name, sheet, rest;
            // A line with a fourth field fails, and so does an empty one. "frame", "coin" and
            // "sea.plist" apart by tabs put "orcavale/sea.plist" under "coin" in m_sheetOfFrame; a
            // later line for the same name replaces it.
            const bool whole = std::getline(fields, kind, '\t') && std::getline(fields, name, '\t') &&
                               std::getline(fields, sheet, '\t') && !std::getline(fields, rest) &&
                               (kind == "frame" || kind == "animation") && !name.empty() && sheet.ends_with(".plist");
            if (!whole) {
                reportBroken(kIndex, "line " + std::to_string(number) + " is no \"KIND\tNAME\tSHEET.plist\"");
                break;
            }
            (kind == "frame" ? m_sheetOfFrame : m_sheetOfAnimation)[name] = "orcavale/" + sheet;
        }
    }

    static constexpr char kIndex[] = "orcavale/sheets.index";

    // `loaded` is one of the maps that loadSheet() fills, so the second search sees what the sheet
    // brought. A sheet that lacks the name gives null, and asking again does not read it again.
    template <typename T>
    const T* lookUp(const ByName<T>& loaded, const ByName<std::string>& sheets, std::string_view name) {
        if (const auto found = loaded.find(name); found != loaded.end()) return &found->second;
        if (const auto sheet = sheets.find(name); sheet != sheets.end()) {
            loadSheet(Files::find(sheet->second).value_or(sheet->second));
        }
        const auto found = loaded.find(name);
        return found == loaded.end() ? nullptr : &found->second;
    }

    const std::set<Texture*>& loadSheet(const std::string& path) {
        // The entry is made before the sheet is read. A sheet that cannot be read is thus
        // remembered with no pages, and one whose animations lead back to it through other sheets
        // is not read twice. The reference to the entry stays good while such sheets are added.
        const auto [entry, isNew] = m_pagesOfSheet.try_emplace(path);
        const auto sheet = isNew ? readPropertyList(path) : std::nullopt;
        if (!sheet) return entry->second;
        // A sheet without "frames" gives a null value here, which has no members to go through;
        // the same goes for "animations".
        const Json::Value& frames = (*sheet)["frames"];
        for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
            if (Texture* page = addFrame(path, frame.name(), *frame)) entry->second.insert(page);
        }
        // Animations come after all frames because addAnimation() finds its pictures by name, and
        // this sheet already counts as read.
        const Json::Value& animations = (*sheet)["animations"];
        for (auto animation = animations.begin(); animation != animations.end(); ++animation) {
            addAnimation(path, animation.name(), *animation);
        }
        return entry->second;
    }

    Texture* addFrame(const std::string& sheet, const std::string& name, const Json::Value& description) {
        std::istringstream fields(description.isString() ? description.asString() : "");
        Picture picture{name};
        std::string page;
        Rect& source = picture.source;
        // The text is the page's file, then x, y, width and height, apart by spaces: "sea.png 10
        // 20 64 32" is a part 64 wide and 32 high at (10, 20). A page's name can hold no space.
        if (!(fields >> page >> source.x >> source.y >> source.width >> source.height)) {
            reportBroken(sheet, "bad frame " + name);
            return nullptr;
        }
        // The four borders may be left out; they are then 0 and the picture is not sliced.
        fields >> picture.insets.left >> picture.insets.top >> picture.insets.right >> picture.insets.bottom;
        // The page lies beside its sheet: "orcavale/sea.plist" with page "sea.png" gives
        // "orcavale/sea.png".
        picture.texture = Texture::ofFile(sheet.substr(0, sheet.rfind('/') + 1) + page);
        // emplace() keeps the picture that had the name first. The page is returned even then, so
        // it still counts as one of this sheet's.
        if (picture.texture) m_pictures.emplace(name, picture);
        return picture.texture;
    }

    void addAnimation(const std::string& sheet, const std::string& name, const Json::Value& description) {
        if (!description.isObject() || !description["delay"].isString())
            return reportBroken(sheet, "bad animation " + name);
        // The delay is text such as "0.05"; text that does not start with a number gives 0.
        Animation animation{.delay = std::strtof(description["delay"].asCString(), nullptr)};
        for (const Json::Value& frame : description["frames"]) {
            // A frame may come from another sheet, which is then read here. One that is not found
            // is left out, which shortens the animation.
            if (const Picture* picture = Pictures::get(frame.isString() ? frame.asString() : "")) {
                animation.frames.push_back(picture);
            }
        }
        // An animation left without frames is not stored, so whoever gets one can count on at
        // least one frame.
        if (!animation.frames.empty()) m_animations.emplace(name, std::move(animation));
    }

    ByName<std::string> m_sheetOfFrame;
    ByName<std::string> m_sheetOfAnimation;
    // By resolved path. Having an entry means that reading was tried, not that it succeeded.
    ByName<std::set<Texture*>> m_pagesOfSheet;
    ByName<Picture> m_pictures;
    ByName<Animation> m_animations;
};

}  // namespace

const Picture* Pictures::find(std::string_view name) {
    return Library::instance().picture(name);
}

const Picture* Pictures::get(std::string_view name) {
    const Picture* picture = find(name);
    // A file that exists but gives no texture is not a missing name, so it is not reported as one
    // here.
    if (!picture && !Files::exists(name)) reportMissing("picture", name);
    return picture;
}

const Animation* Pictures::findAnimation(std::string_view name) {
    return Library::instance().animation(name);
}

const Animation* Pictures::animation(std::string_view name) {
    const Animation* animation = findAnimation(name);
    if (!animation) reportMissing("animation", name);
    return animation;
}

void Pictures::preload(std::string_view name) {
    for (Texture* texture : Library::instance().texturesOf(name)) texture->preload();
}

Texture* Picture::grey() const {
    // A null answer is not kept, so the next call asks the texture again.
    if (!greyLook && texture) greyLook = texture->greyOf(source);
    return greyLook;
}

namespace {

// The textures that show the named sheets or pictures, in colour or in grey: a sheet's grey looks are those of all
// its pictures.
std::vector<Texture*> shadesOf(const std::string& name, Shade shade) {
    if (shade == Shade::Colour) {
        // A sheet of forty pictures on one page gives one texture here, but up to forty grey looks
        // below.
        const std::set<Texture*> textures = Library::instance().texturesOf(name);
        return {textures.begin(), textures.end()};
    }
    std::vector<Texture*> looks;
    for (const Picture* picture : Library::instance().picturesOf(name)) {
        if (Texture* look = picture->grey()) looks.push_back(look);
    }
    return looks;
}

PictureHold holdAll(const std::vector<std::string>& names, Shade shade, bool loadedOnly = false) {
    std::vector<Texture*> textures;
    for (const std::string& name : names) {
        // Checked first because a sheet is known only as a file and a frame only by find().
        if (!Files::exists(name) && !Pictures::find(name)) {
            reportMissing("picture", name);
            continue;
        }
        for (Texture* shaded : shadesOf(name, shade)) {
            if (loadedOnly && !shaded->isLoaded()) continue;
            // Pictures of one sheet share a page, so two names may give the same texture; the
            // first keeps its place in the order.
            if (std::ranges::find(textures, shaded) == textures.end()) textures.push_back(shaded);
        }
    }
    return PictureHold(std::move(textures));
}

}  // namespace

void Pictures::warm(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        // texturesOf() would report an unknown picture through get(), so such names are dropped
        // before it is called.
        if (!Files::exists(name) && !find(name)) continue;
        for (Texture* texture : Library::instance().texturesOf(name)) texture->warm();
    }
}

PictureHold Pictures::hold(const std::vector<std::string>& names) {
    return holdAll(names, Shade::Colour);
}

PictureHold Pictures::holdGrey(const std::vector<std::string>& names) {
    return holdAll(names, Shade::Grey);
}

PictureHold Pictures::holdLoaded(const std::vector<std::string>& names) {
    return holdAll(names, Shade::Colour, true);
}

PictureHold Pictures::holdGreyLoaded(const std::vector<std::string>& names) {
    return holdAll(names, Shade::Grey, true);
}

namespace {

// A node as it was before it was shown to be asked what it draws.
struct Unseen {
    Node* node;
    bool visible;
    uint8_t opacity;
};

// Shows what is hidden below the tree's root, so that it is asked too, but for the labels in it: they draw no file's
// pictures, and their letters are made when they are first drawn (for a hidden page perhaps never).
void showAll(Node* node, std::vector<Unseen>& changed) {
    // Only a visible label is noted and hidden; one already hidden needs no change. What lies
    // below a label is not walked.
    if (dynamic_cast<const Label*>(node)) {
        if (node->isVisible()) changed.push_back({node, true, node->opacity()});
        node->setVisible(false);
        return;
    }
    // A node that is partly faded is drawn anyway and keeps its opacity; only 0 is raised.
    if (!node->isVisible() || node->opacity() == 0) {
        changed.push_back({node, node->isVisible(), node->opacity()});
        node->setVisible(true);
        node->setOpacity(255);
    }
    for (Node* child : node->children()) showAll(child, changed);
}

}  // namespace

std::vector<Texture*> Pictures::filesDrawnBy(Node& tree) {
    std::vector<Unseen> changed;
    // The root may be hidden by whoever asks; what lies below it is hidden only by its own nodes.
    if (!tree.isVisible()) changed.push_back({&tree, false, tree.opacity()});
    tree.setVisible(true);
    for (Node* child : tree.children()) showAll(child, changed);
    Renderer& renderer = Renderer::instance();
    std::vector<Texture*> textures = renderer.texturesDrawnBy([&] { tree.visit(renderer, {}); });
    // Every node changed is put back before returning, so the tree looks as it did.
    for (const Unseen& one : changed) {
        one.node->setVisible(one.visible);
        one.node->setOpacity(one.opacity);
    }
    return textures;
}

PictureHold Pictures::holdDrawnBy(Node& tree) {
    return PictureHold(filesDrawnBy(tree));
}

void Pictures::forgetWarmed() {
    PictureCache::clear();
}

void Pictures::unload(std::string_view name) {
    // A frame's name is no file, so it frees nothing: its page may carry other pictures that are
    // still in use.
    if (!Files::exists(name)) return;
    for (Texture* texture : Library::instance().texturesOf(name)) {
        if (!texture->isHeld()) texture->unload();
    }
}

void Pictures::unloadAll() {
    Texture::unloadAllFiles();
}

void Pictures::unloadAllNotHeld() {
    Texture::unloadFilesNotHeld();
}

// With the default for `ms`, which is infinite, time sets no limit and `bytes` alone decides.
bool Pictures::unloadSomeOfScreensBefore(size_t bytes, double ms) {
    return Texture::unloadSomeFilesOfScreensBefore(bytes, ms);
}

bool Pictures::screensBeforeLeft() {
    return Texture::anyFilesOfScreensBefore();
}

}  // namespace engine
