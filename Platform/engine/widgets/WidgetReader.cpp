/*
 * Builds a tree of nodes from a JSON description. buildNode() chooses a builder by type, and
 * addChildren() calls it again for each child. The builders set the keys of their own kind and
 * leave the shared ones to describeNode(), describeWidget() or describeGround(). A key read
 * through with() leaves the node's default alone when it is missing; one read directly, with no
 * default beside it, becomes empty, 0 or false. The order of calls matters, since later settings
 * may overrule earlier ones.
 */
#include "engine/widgets/WidgetReader.h"

#include "engine/Engine.h"
#include "engine/storage/JsonValues.h"

namespace engine {
namespace {

using Value = const Json::Value&;

// Calls the function with the key's value, if the description has one.
template <typename Function>
void with(Value description, const char* key, const Function& function) {
    // A key set to null counts as missing.
    if (Value value = description[key]; !value.isNull()) function(value);
}

void describeNode(Node& node, Value d) {
    node.setName(d["name"].asString());
    node.setPosition(toPoint(d["at"]));
    with(d, "tag", [&](Value v) { node.setTag(v.asInt()); });
    with(d, "anchor", [&](Value v) { node.setAnchor(toPoint(v)); });
    with(d, "scale", [&](Value v) { node.setScaleXY(toPoint(v).x, toPoint(v).y); });
    with(d, "rotation", [&](Value v) { node.setRotation(v.asFloat()); });
    with(d, "z", [&](Value v) { node.setZOrder(v.asInt()); });
    // The range is 0 to 255; 256 would wrap to 0.
    with(d, "opacity", [&](Value v) { node.setOpacity(static_cast<uint8_t>(v.asInt())); });
    with(d, "tint", [&](Value v) { node.setColor(toColor(v)); });
    with(d, "visible", [&](Value v) { node.setVisible(v.asBool()); });
}

void describeWidget(Widget& widget, Value d) {
    describeNode(widget, d);
    with(d, "size", [&](Value v) { widget.setSize(toSize(v)); });
    with(d, "enabled", [&](Value v) { widget.setEnabled(v.asBool()); });
    with(d, "touchable", [&](Value v) { widget.setTouchable(v.asBool()); });
    with(d, "bright", [&](Value v) { widget.setBright(v.asBool()); });
}

void addChildren(Node& parent, Value d) {
    // A missing list is a null value, which loops zero times.
    for (Value child : d["children"]) parent.addChild(buildNode(child));
}

// Aligned text also stands by that side, unless it is given an anchor.
Align readAlignment(Widget& widget, Value d) {
    const auto align = toChoice<Align>(d.get("align", "centre"), {"left", "centre", "right"});
    // Left, centre and right give 0, 0.5 and 1, so Align's values must run 0, 1, 2 in this order.
    widget.setAnchor({static_cast<float>(align) / 2, 0.5f});
    return align;
}

template <typename T>
T* buildImage(Value d) {
    T* image = make<T>();
    image->setPicture(d["picture"].asString());
    image->setFlipX(d["flipX"].asBool());
    image->setFlipY(d["flipY"].asBool());
    image->setAdditive(d["additive"].asBool());
    // The described size comes after the picture, and the fit after both, so each has the last
    // word over what went before.
    describeWidget(*image, d);
    with(d, "fit", [&](Value v) { image->fitInto(toSize(v)); });
    with(d, "animation", [&](Value v) { image->runAction(act::forever(act::animate(v.asString()))); });
    return image;
}

Node* buildButton(Value d) {
    auto* button = buildImage<Button>(d);
    with(d, "pressed", [&](Value v) { button->setPressedPicture(v.asString()); });
    // This key names a picture; the state itself comes from "enabled", "touchable" and "bright".
    with(d, "disabled", [&](Value v) { button->setDisabledPicture(v.asString()); });
    button->setTextStyle(readTextStyle(d));
    with(d, "icon", [&](Value v) { button->setIcon(v.asString()); });
    with(d, "text", [&](Value v) { button->setText(v.asString()); });
    return button;
}

Node* buildCheckBox(Value d) {
    auto* box = buildImage<CheckBox>(d);
    with(d, "mark", [&](Value v) { box->setMarkPicture(v.asString()); });
    with(d, "checkedPicture", [&](Value v) { box->setCheckedPicture(v.asString()); });
    box->setChecked(d["checked"].asBool());
    return box;
}

Node* buildBar(Value d) {
    auto* bar = buildImage<LoadingBar>(d);
    bar->setPercent(d.get("percent", 100).asFloat());
    return bar;
}

template <typename T>
T* buildLabel(Value d) {
    T* label = make<T>();
    label->setStyle(readTextStyle(d));
    // Must come before describeWidget(), whose "anchor" replaces the one that the alignment sets.
    label->setAlign(readAlignment(*label, d),
                    toChoice<VerticalAlign>(d.get("valign", "centre"), {"top", "centre", "bottom"}));
    describeWidget(*label, d);
    with(d, "maxWidth", [&](Value v) { label->setMaxWidth(v.asFloat()); });
    label->setText(d["text"].asString());
    return label;
}

Node* buildField(Value d) {
    auto* field = buildLabel<TextField>(d);
    field->setPlaceholder(d["placeholder"].asString());
    field->setMaxLength(d["maxLength"].asUInt());
    // The field's own width replaces any "maxWidth" that buildLabel() has read.
    field->setMaxWidth(field->size().width);
    return field;
}

Node* buildDigits(Value d) {
    auto* digits = DigitLabel::create(d["text"].asString(), d["picture"].asString(), d["cell"].asFloat(),
                                      d.get("characters", std::string(DigitLabel::kCharacters)).asString());
    readAlignment(*digits, d);
    describeWidget(*digits, d);
    digits->setSpacing(d["spacing"].asFloat());
    digits->setMaxWidth(d["maxWidth"].asFloat());
    return digits;
}

void describeGround(Panel& panel, Value d) {
    describeWidget(panel, d);
    // Without a picture this clears the background, which matters when describePanel() is given a
    // panel that already has one.
    panel.setBackground(d["picture"].asString());
    // Channel 3 of the colour value becomes the opacity of the fill.
    with(d, "fill", [&](Value v) { panel.setFill(toColor(v), colorChannel(v, 3)); });
    with(d, "clip", [&](Value v) { panel.setClipping(v.asBool()); });
}

template <typename T>
T* buildScrolling(Value d) {
    T* view = make<T>();
    // Set first, since sizing the view also places its content, and that goes by the direction.
    with(d, "direction", [&](Value v) {
        view->setDirection(toChoice<ScrollView::Direction>(v, {"vertical", "horizontal", "none"}));
    });
    describeGround(*view, d);
    with(d, "inner", [&](Value v) { view->setInnerSize(toSize(v)); });
    addChildren(*view->content(), d);
    // The children went straight into the content, not through addItem(), so this call is what
    // lines them up, even when no gap is given.
    if constexpr (std::is_base_of_v<ListView, T>) view->setGap(d["gap"].asFloat());
    return view;
}

// Reads the node keys only; "size", "touchable" and the other widget keys have no effect here.
Node* described(Node* node, Value d) {
    describeNode(*node, d);
    return node;
}

Node* buildSkeleton(Value d) {
    const std::string movement = d["movement"].asString();
    const float delay = d["delay"].asFloat();
    Skeleton* skeleton = Skeleton::create(d["skeleton"].asString(), delay > 0 ? "" : movement);
    if (delay > 0) {
        // The action runs on the skeleton itself, and the lambda holds its own copy of the
        // movement, since the description may be gone by then.
        skeleton->runAction(act::sequence({act::delay(delay), act::call([=] { skeleton->play(movement); })}));
    }
    return described(skeleton, d);
}

Node* buildChildless(Value d) {
    // Without a type, {"text": "Hi"} becomes a label, but with a picture, an animation or a fit
    // beside it an image, whose text is not read. Anything else becomes a panel.
    const bool showsPicture = !d["picture"].isNull() || !d["animation"].isNull() || !d["fit"].isNull();
    const std::string type = d.get("type", showsPicture ? "image" : d.isMember("text") ? "label" : "panel").asString();
    if (type == "image") return buildImage<Image>(d);
    if (type == "button") return buildButton(d);
    if (type == "checkbox") return buildCheckBox(d);
    if (type == "bar") return buildBar(d);
    if (type == "label") return buildLabel<Label>(d);
    if (type == "field") return buildField(d);
    if (type == "digits") return buildDigits(d);
    if (type == "skeleton") return buildSkeleton(d);
    if (type == "particles") return described(ParticleSystem::create(d["file"].asString()), d);
    if (type != "panel") Json::throwRuntimeError("unknown type " + type);
    auto* panel = make<Panel>();
    describeGround(*panel, d);
    return panel;
}

}  // namespace

Node* buildNode(const Json::Value& description) {
    // A missing type matches none of these three and is worked out in buildChildless(). Scrolling
    // views return early because their children belong to the content panel, not to the view
    // itself.
    const std::string type = description["type"].asString();
    if (type == "scroll") return buildScrolling<ScrollView>(description);
    if (type == "list") return buildScrolling<ListView>(description);
    if (type == "pages") return buildScrolling<PageView>(description);
    Node* node = buildChildless(description);
    addChildren(*node, description);
    return node;
}

// Adds to the children that the panel already has, so a second call builds them twice.
void describePanel(Panel& panel, const Json::Value& description) {
    describeGround(panel, description);
    addChildren(panel, description);
}

TextStyle readTextStyle(const Json::Value& d) {
    TextStyle style;
    with(d, "font", [&](Value v) { style.font = toChoice<Font>(v, {"text", "display"}); });
    with(d, "fontSize", [&](Value v) { style.size = v.asInt(); });
    with(d, "color", [&](Value v) { style.color = toColor(v); });
    with(d, "lowerColor", [&](Value v) { style.lowerColor = toColor(v); });
    with(d, "outlineColor", [&](Value v) { style.outlineColor = toColor(v); });
    // When missing, these two become 0, whatever TextStyle starts with; the keys above keep its
    // defaults.
    style.outline = d["outline"].asInt();
    style.shadow = d["shadow"].asInt();
    return style;
}

}  // namespace engine
