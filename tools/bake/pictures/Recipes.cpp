/*
 * Turns a nested recipe into a hash and a function that draws later. any() picks a builder by the
 * keys present, and the builders for frames, layers and buttons call any() again for their parts,
 * so hashes and draw functions nest the same way. Whatever changes the pixels has to reach the
 * hash, or an outdated result could pass for a current one. Errors do not stop a builder: they
 * gather in one string that pictureOf() reads at the end, and the half-made picture is then
 * dropped.
 */
#include "bake/pictures/Recipes.h"

#include <cmath>
#include <sstream>

#include "bake/core/Hash.h"
#include "bake/pictures/Lettering.h"
#include "bake/pictures/SvgWriter.h"
#include "bake/pictures/Swim.h"

namespace bake {

namespace {

// Part of every picture's hash: raise it when the same recipe is to give other pixels.
constexpr std::string_view kPictureVersion = "1";

// One list serves all kinds. Layers go through any() as well, so keys that only place a layer,
// such as "at" and "rotate", have to be here too.
constexpr std::string_view kRecipeKeys[] = {
    "svg",   "frame", "layers", "button", "digits", "text",    "icon",  "style", "fontSize",  "cell",      "size",
    "view",  "scale", "slice",  "with",   "filter", "swim",    "range", "each",  "rows",      "animation", "delay",
    "loose", "at",    "rotate", "flip",   "add",    "opacity", "if",    "turn",  "oversample"};
constexpr int kDeepestNesting = 16;
constexpr double kLargestSide = 8192;
constexpr double kDefaultFontSize = 32;
constexpr double kDigitWidening = 1.25;
constexpr int kBendOversampling = 2;
constexpr int kMostOversampling = 4;

struct Size {
    int width, height;
    bool given() const { return width > 0 && height > 0; }
};

Size sizeOf(const Fields& recipe, double width, double height) {
    const double scale = recipe.number("scale", 1);
    // The limit applies after scaling: 5000 wide passes at scale 1 but fails at scale 2.
    if (std::max(width, height) * scale > kLargestSide) recipe.fail("the picture is too large");
    return {static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale))};
}

Size sizeOf(const Fields& recipe, const char* key = "size") {
    const std::vector<double> size = recipe.numbers(key, 2);
    return sizeOf(recipe, size[0], size[1]);
}

Hash hashOf(std::string_view kind, std::initializer_list<double> numbers) {
    Hash hash;
    for (double number : numbers) hash.add(numberText(number));
    return hash.add(kind);
}

Placement centreOf(const Image& image) {
    return {image.width() / 2.0, image.height() / 2.0};
}

// The area of the drawing to show: the recipe's "view", or the nearest viewBox, or the file's size.
std::vector<double> viewOf(const Fields& recipe, pugi::xml_node element, const Parameters& parameters) {
    if (recipe.has("view")) return recipe.numbers("view", 4);
    while (!element.attribute("viewBox") && element.parent().parent()) element = element.parent();
    const std::string whole =
        std::string("0 0 ") + element.attribute("width").value() + ' ' + element.attribute("height").value();
    std::istringstream in(
        fillTemplate(element.attribute("viewBox").as_string(whole.c_str()), parameters, recipe.error()));
    // Reading stops at the first thing that is not a number and leaves the rest at 0, so the four
    // values need spaces between them. drawing() refuses a view whose width or height stayed 0.
    std::vector<double> view(4);
    for (double& number : view) in >> number;
    return view;
}

// An icon beside its caption; on a face that is about square, the caption lies across the icon's foot.
void arrangeButton(Image& face, Image icon, Image caption) {
    const double width = face.width(), height = face.height(), middle = height * 0.48;
    // A face of 100 by 100 takes this branch: the icon fits into 68 by 68 around y = 43, and the
    // caption into 100 by 40 with its foot on the lower edge, drawn second so that it covers the
    // icon. Either one alone is centred at y = 48.
    if (width < height * 1.4) {
        icon = icon.shrunkToFit(width * 0.68, height * 0.68);
        caption = caption.shrunkToFit(width * (icon.empty() ? 0.8 : 1), height * (icon.empty() ? 0.6 : 0.4));
        face.draw(icon, {width / 2, caption.empty() ? middle : height * 0.43});
        face.draw(caption, {width / 2, icon.empty() ? middle : height - caption.height() / 2.0});
        return;
    }
    icon = icon.shrunkToFit(width, height * 0.66);
    const double gap = icon.empty() || caption.empty() ? 0 : height * 0.04;
    // A quarter of the height stays free at each end. On a 200 by 50 face with an icon 33 wide the
    // gap is 2, which leaves the caption 200 - 25 - 33 - 2 = 140. If it ends up 100 wide, the
    // group starts at 32.5.
    caption = caption.shrunkToFit(width - height * 0.5 - icon.width() - gap, height * 0.8);
    const double left = (width - icon.width() - gap - caption.width()) / 2;
    face.draw(icon, {left + icon.width() / 2.0, middle});
    face.draw(caption, {left + icon.width() + gap + caption.width() / 2.0, middle});
}

}  // namespace

std::optional<Picture> Recipes::pictureOf(const Frame& frame, Problems& problems) const {
    // Nested recipes report into this same string. It dies with this call, so a draw function must
    // not keep a Fields.
    std::string error;
    Picture picture = any(Fields(*frame.recipe, frame.parameters, error), {*frame.manifest, 0});
    if (error.empty()) return picture;
    problems.add(frame.where(), error);
    return std::nullopt;
}

Picture Recipes::any(const Fields& recipe, const Origin& origin) const {
    recipe.allowOnly(kRecipeKeys);
    // Only otherFrame() raises the depth. Returning at once is what ends the recursion when frames
    // refer to each other in a circle.
    if (origin.depth > kDeepestNesting) recipe.fail("the frame is made of itself");
    if (!recipe.error().empty()) return {};

    Picture picture;
    // The order of these tests matters: a button uses "text" and "icon" for its parts, so it must
    // be recognised before plain lettering.
    if (recipe.has("layers")) {
        picture = layers(recipe, origin);
    } else if (recipe.has("button")) {
        picture = button(recipe, origin);
    } else if (recipe.has("digits")) {
        picture = digits(recipe);
    } else if (recipe.has("text")) {
        if (recipe.has("svg") || recipe.has("frame"))
            recipe.fail("lettering on a picture needs \"layers\" or \"button\"");
        picture = lettering(recipe);
    } else if (recipe.has("frame")) {
        picture = otherFrame(recipe, origin);
    } else if (recipe.has("svg")) {
        picture = drawing(recipe, origin);
    } else {
        recipe.fail("one of svg, frame, text, digits, layers and button is needed");
    }
    // The division is cut to a whole number: 180 gives 2 quarters, 45 gives 0 and leaves the
    // picture alone.
    if (const int quarters = static_cast<int>(recipe.number("turn") / 90)) {
        picture = {hashOf(picture.hash, {double(quarters)}).text(),
                   [=, draw = picture.draw] { return draw().turned(quarters); }};
    }
    // Comes after the turn, which replaces the whole picture and so clears its insets. Insets do
    // not change these pixels and stay out of this hash; otherFrame() adds them when it stretches
    // the picture.
    if (recipe.has("slice")) std::ranges::copy(recipe.numbers("slice", 4), picture.insets.begin());
    return picture;
}

Picture Recipes::rendered(std::string svg, int width, int height) const {
    const std::string hash = hashOf(kPictureVersion, {double(width), double(height)}).add(svg).text();
    // The function holds the cache by reference, so the cache must outlive the picture; the rest
    // is copied. A failed drawing is not stored and is tried again next time.
    return {hash, [&cache = m_cache, hash, svg = std::move(svg), width, height] {
                if (Image kept = Image::fromPng(cache.find(hash).value_or("")); !kept.empty()) return kept;
                Image image = Image::fromSvg(svg, width, height);
                if (!image.empty()) cache.store(hash, image.toPng());
                return image;
            }};
}

std::pair<const Drawing*, pugi::xml_node> Recipes::findElement(const Fields& recipe, const Manifest& manifest) const {
    const std::string source = recipe.text("svg");
    const size_t mark = source.find('#');
    const std::string id = mark == source.npos ? "" : source.substr(mark + 1);
    // "fish.svg#tail" names a file and an element in it, "fish.svg" its root element. "#tail" has
    // no file, so the manifest's own drawing is looked up and handed to findDefinition(), which
    // decides on the file.
    const Drawing* file = m_drawings.find(mark == 0 ? manifest.drawing : source.substr(0, mark), manifest.path);
    if (mark == 0) file = m_drawings.findDefinition(id, file);
    if (file && !file->fault.empty()) recipe.fail(file->name + ": " + file->fault);
    if (file && id.empty()) return {file, file->document.document_element()};
    if (file && file->elements.contains(id)) return {file, file->elements.at(id)};
    recipe.fail("no drawing \"" + source + "\"");
    return {};
}

Picture Recipes::drawing(const Fields& recipe, const Origin& origin) const {
    const auto [file, element] = findElement(recipe, origin.manifest);
    // `file` may be null after an error and is used below.
    if (!recipe.error().empty()) return {};
    Parameters parameters = recipe.parameters();
    if (recipe.has("size")) {
        // The drawing can lay itself out by w and h. They are taken before scaling: size 200 by 60
        // at scale 2 gives w = 200 and 400 pixels.
        parameters["w"] = numberText(recipe.numbers("size", 2)[0]);
        parameters["h"] = numberText(recipe.numbers("size", 2)[1]);
    }
    Parameters withDefaults = parameters;
    // insert() leaves existing keys alone, so the recipe's parameters win over the file's
    // defaults.
    withDefaults.insert(file->defaults.begin(), file->defaults.end());
    const std::vector<double> view = viewOf(recipe, element, withDefaults);
    const Size size = recipe.has("size") ? sizeOf(recipe) : sizeOf(recipe, view[2], view[3]);
    if (!size.given() || view[2] <= 0 || view[3] <= 0) recipe.fail("the drawing needs a viewBox and a size above 0");

    const double time = timeOf(parameters);
    const Swim swim(recipe.child(recipe.raw("swim")), time);
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' stroke-linejoin='round' stroke-linecap='round' viewBox='" << view[0]
        << ' ' << view[1] << ' ' << view[2] << ' ' << view[3] << "'>"
        << SvgWriter(m_drawings, parameters, recipe.error()).write(*file, element, recipe.text("filter")) << "</svg>";
    if (!swim.bends()) {
        const int times = std::clamp(static_cast<int>(recipe.number("oversample", 1)), 1, kMostOversampling);
        const Picture large = rendered(svg.str(), size.width * times, size.height * times);
        if (times == 1) return large;
        // The factor goes into the hash because these are not the pixels of `large`: a 100 by 50
        // picture with "oversample" 2 is rendered at 200 by 100 and then reduced.
        return {hashOf(large.hash, {double(times)}).text(),
                [=] { return large.draw().resized(size.width, size.height); }};
    }

    const Picture straight = rendered(svg.str(), size.width * kBendOversampling, size.height * kBendOversampling);
    // SVG keeps proportions by default, so the smaller ratio is the true scale. A view of 100 by
    // 50 shown at 200 by 100 gives 2 * 2 = 4.
    const double pixelsPerUnit = kBendOversampling * std::min(size.width / view[2], size.height / view[3]);
    Hash hash = hashOf(straight.hash, {time});
    // The bend is applied to pixels and does not show in the SVG text, so its settings are hashed
    // here. Moments with the same SVG text share one cached rendering and differ only from this
    // point on.
    for (const char* key : {"bend", "waves", "stiff", "facing"}) hash.add(recipe.child(recipe.raw("swim")).text(key));
    return {hash.text(), [=] { return swim.bent(straight.draw(), pixelsPerUnit).resized(size.width, size.height); }};
}

Picture Recipes::otherFrame(const Fields& recipe, const Origin& origin) const {
    const Frame* frame = m_catalogue.findFrame(recipe.text("frame"));
    if (!frame) {
        recipe.fail("no frame \"" + recipe.text("frame") + "\"");
        return {};
    }
    // The other frame is built with its own parameters and manifest, so a "#id" in it is looked up
    // from its own side, while its errors go to the frame that asked.
    const Picture other =
        any(Fields(*frame->recipe, frame->parameters, recipe.error()), {*frame->manifest, origin.depth + 1});
    const Size size = sizeOf(recipe);
    const double scale = recipe.number("scale", 1);
    if (!size.given() && scale == 1) return other;
    const auto [left, top, right, bottom] = other.insets;
    const Hash hash = hashOf(other.hash, {double(size.width), double(size.height), scale, double(left), double(top),
                                          double(right), double(bottom)});
    // With a size, the scale is already part of it, so it is not applied a second time.
    return {hash.text(), [=] {
                const Image image = other.draw();
                return size.given() ? image.nineSliced(size.width, size.height, other.insets) : image.scaled(scale);
            }};
}

Picture Recipes::layers(const Fields& recipe, const Origin& origin) const {
    struct Layer {
        Picture picture;
        Placement placement;
        bool centred;
    };
    const std::vector<double> size = recipe.numbers("size", 2);
    const double scale = recipe.number("scale", 1);
    Hash hash = hashOf("layers", {size[0], size[1], scale});
    std::vector<Layer> stack;
    for (const Json::Value& written : recipe.raw("layers")) {
        const Json::Value spelled = Catalogue::longForm(written);
        const Fields layer = recipe.child(spelled);
        // Skipped before it is built, so a layer that is switched off adds neither errors nor
        // hash.
        if (const std::string wanted = layer.text("if", "1"); wanted == "0" || wanted.empty()) continue;
        const std::vector<double> at = layer.numbers("at", 2);
        const std::string flip = layer.text("flip");
        const Placement placement{at[0],
                                  at[1],
                                  layer.number("rotate"),
                                  layer.number("opacity", 1),
                                  flip.find('x') != flip.npos,
                                  flip.find('y') != flip.npos,
                                  layer.number("add") != 0};
        stack.push_back({any(layer, origin), placement, !layer.has("at")});
        hash.add(stack.back().picture.hash).add(flip);
        hash.add(hashOf("at", {at[0], at[1], double(layer.has("at")), placement.degrees, placement.opacity,
                               double(placement.additive)})
                     .text());
    }
    if (stack.empty()) recipe.fail("\"layers\" needs a list of pictures");
    // Called just for its check on the largest side.
    sizeOf(recipe);

    return {hash.text(), [=] {
                Image canvas(std::lround(size[0]), std::lround(size[1]));
                // Copies each layer, because the centre is filled in here: without a "size" the
                // canvas takes its measures from the first picture, which is not known earlier.
                for (auto [picture, placement, centred] : stack) {
                    const Image image = picture.draw();
                    // One failed layer fails the whole picture, rather than leaving a hole in it.
                    if (image.empty()) return image;
                    if (canvas.empty()) canvas = Image(image.width(), image.height());
                    if (centred) std::tie(placement.x, placement.y) = std::pair(centreOf(canvas).x, centreOf(canvas).y);
                    canvas.draw(image, placement);
                }
                // Scaling comes last, so "at" is measured on the unscaled canvas.
                return canvas.scaled(scale);
            }};
}

Picture Recipes::button(const Fields& recipe, const Origin& origin) const {
    // A short name stands for a piece of the kit.
    const auto piece = [&](const std::string& name, std::initializer_list<const char*> prefixes) {
        // The first prefix that leads to an existing frame wins; otherwise the name is used as
        // written.
        for (const char* prefix : prefixes) {
            if (m_catalogue.findFrame(prefix + name)) return Catalogue::longForm(prefix + name);
        }
        return Catalogue::longForm(name);
    };
    const std::string faceName = recipe.text("button"), iconName = recipe.text("icon"), text = recipe.text("text");
    Json::Value faceRecipe = piece(faceName, {"kit_button_", "kit_"});
    if (recipe.has("size")) faceRecipe["size"] = recipe.raw("size");
    Json::Value captionRecipe;
    captionRecipe["text"] = text;
    // A button 60 high gets 27.6, one 100 high is held at 40, and one without a size gets 28.
    captionRecipe["fontSize"] =
        recipe.number("fontSize", sizeOf(recipe).given() ? std::min(sizeOf(recipe).height * 0.46, 40.0) : 28);
    captionRecipe["style"] = m_catalogue.findStyle("on_" + faceName) ? "on_" + faceName : "white";
    if (recipe.has("style")) captionRecipe["style"] = recipe.raw("style");

    // Draws an empty image, which arrangeButton() takes as a part that is absent.
    const Picture nothing{"", [] { return Image(); }};
    const Picture face = any(recipe.child(faceRecipe), origin);
    const Picture icon = iconName.empty() ? nothing : any(recipe.child(piece(iconName, {"icon_"})), origin);
    const Picture caption = text.empty() ? nothing : lettering(recipe.child(captionRecipe));
    // The proportions in arrangeButton() are not hashed, so changing them calls for a new
    // kPictureVersion.
    return {Hash().add("button").add(face.hash).add(icon.hash).add(caption.hash).text(), [=] {
                Image image = face.draw();
                arrangeButton(image, icon.draw(), caption.draw());
                return image;
            }};
}

Json::Value Recipes::styleOf(const Json::Value& style, const Fields& recipe, int depth) const {
    if (style.isObject())
        return style.isMember("base") ? overlaid(styleOf(style["base"], recipe, depth + 1), style) : style;
    const std::string name = style.isNull() ? "gold" : recipe.textOf(style);
    const Json::Value* named = m_catalogue.findStyle(name);
    // The depth ends a chain of bases that leads back to itself. A named base uses two steps, one
    // for the name and one for the object behind it.
    if (named && depth < kDeepestNesting) return styleOf(*named, recipe, depth + 1);
    recipe.fail("no lettering style \"" + name + "\"");
    return {};
}

Picture Recipes::letteringPage(const Fields& recipe, const std::string& text, double fontSize) const {
    const Json::Value style = styleOf(recipe.raw("style"), recipe);
    Lettering::Page page = Lettering(recipe.child(style)).page(text, fontSize);
    return rendered(std::move(page.svg), page.width, page.height);
}

Picture Recipes::lettering(const Fields& recipe) const {
    const Size box = sizeOf(recipe);
    // Uses the unscaled height, since the next line multiplies by the scale: 50 high at scale 2
    // gives 40 * 2 = 80 for a box 100 high.
    const double fitting = box.given() ? recipe.numbers("size", 2)[1] * 0.8 : kDefaultFontSize;
    const double fontSize = recipe.number("fontSize", fitting) * recipe.number("scale", 1);
    const Picture page = letteringPage(recipe, recipe.text("text"), fontSize);
    return {hashOf(page.hash, {double(box.width), double(box.height)}).text(), [=] {
                Image ink = page.draw();
                // Cropping first centres what is visible and not the page with its margins.
                ink = ink.cropped(ink.inkBounds());
                if (!box.given() || ink.empty()) return ink;
                Image canvas(box.width, box.height);
                canvas.draw(ink.shrunkToFit(box.width, box.height), centreOf(canvas));
                return canvas;
            }};
}

Picture Recipes::digits(const Fields& recipe) const {
    const Size cell = sizeOf(recipe, "cell");
    if (!cell.given()) recipe.fail("a digit strip needs a \"cell\" size");
    Hash hash = hashOf("digits", {double(cell.width), double(cell.height)});
    std::vector<Picture> pages;
    for (const std::string& character : splitCharacters(recipe.text("digits"))) {
        pages.push_back(letteringPage(recipe, character, recipe.number("fontSize", cell.height * 0.92)));
        hash.add(pages.back().hash);
    }
    return {hash.text(), [=] {
                Image strip(cell.width * std::ssize(pages), cell.height);
                for (int i = 0; i < std::ssize(pages); ++i) {
                    // Characters keep their common baseline; each is widened a little, as far as its cell allows.
                    const Image page = pages[i].draw();
                    const Rect ink = page.inkBounds();
                    // Taken from the page and not from the ink, or a low character would slide up
                    // to the top. For a cell 64 high and a page of 140 this is 38 + 2 = 40.
                    const int top = (page.height() - cell.height) / 2 + cell.height / 32;
                    // In a cell 40 wide, ink of 28 becomes 35 and ink of 36 stops at 40 instead of
                    // 45. The height stays that of the cell.
                    const Image glyph =
                        page.cropped({ink.x, top, ink.width, cell.height})
                            .resized(std::min(int(ink.width * kDigitWidening), cell.width), cell.height);
                    strip.paste(glyph, i * cell.width + (cell.width - glyph.width()) / 2, 0);
                }
                return strip;
            }};
}

}  // namespace bake
