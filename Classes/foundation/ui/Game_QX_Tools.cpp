/*
 * Builds menus, labels and rows from pictures named by the caller. The Button() overloads that
 * return a menu differ only in their pressed picture and share makeButton(), while the one with a
 * disabled picture returns a bare item from makeItem(). The remaining functions work on nodes,
 * animations or loaded pictures passed in or named by the caller, and keep no state of their own.
 */
#include "foundation/ui/Game_QX_Tools.h"

#include "engine/Engine.h"
#include "engine/storage/Files.h"

using namespace engine;

namespace {

constexpr Color kPressedTint{150, 150, 150};

MenuItem* makeItem(Node* normal, Node* selected, Node* disabled, Game_QX_Tools::Callback callback, int tag) {
    MenuItem* item = MenuItem::create(normal, selected, disabled, std::move(callback));
    item->setTag(tag);
    return item;
}

Menu* makeButton(std::string_view picture, Sprite* selected, Point position, Game_QX_Tools::Callback callback,
                 int tag) {
    Menu* menu = Menu::create({makeItem(Sprite::create(picture), selected, nullptr, std::move(callback), tag)});
    menu->setAnchor({});
    menu->setPosition(position);
    menu->setTag(tag);
    return menu;
}

float scaledWidth(const Node* node) {
    return node->size().width * node->scaleX();
}

}  // namespace

Menu* Game_QX_Tools::Button(std::string_view picture, Point position, Callback callback, int tag) {
    Sprite* selected = Sprite::create(picture);
    selected->setColor(kPressedTint);
    return makeButton(picture, selected, position, std::move(callback), tag);
}

Menu* Game_QX_Tools::Button(std::string_view normal, std::string_view selected, Point position, Callback callback,
                            int tag) {
    return makeButton(normal, Sprite::create(selected), position, std::move(callback), tag);
}

Menu* Game_QX_Tools::Button(std::string_view picture, Point position, Callback callback, int tag, float pressedScale) {
    Sprite* selected = Sprite::create(picture);
    Menu* menu = makeButton(picture, selected, position, std::move(callback), tag);
    selected->setScale(pressedScale);
    // Keeps the scaled picture centred: at a width of 100 and a scale of 0.9 it moves by 50 * 0.1
    // = 5, half of the 10 it lost.
    selected->setPosition(selected->size().centre() * (1 - pressedScale));
    return menu;
}

MenuItem* Game_QX_Tools::Button(std::string_view normal, std::string_view selected, std::string_view disabled,
                                Callback callback, int tag) {
    return makeItem(Sprite::create(normal), Sprite::create(selected), Sprite::create(disabled), std::move(callback),
                    tag);
}

bool Game_QX_Tools::changeButtonImage(Menu* button, std::string_view picture) {
    const std::vector<MenuItem*> items = button->childrenOfType<MenuItem>();
    if (items.empty()) return false;
    // The casts give null when an image is absent or is not a sprite, and the button is then left
    // as it was.
    auto* normal = dynamic_cast<Sprite*>(items.front()->normalImage());
    auto* selected = dynamic_cast<Sprite*>(items.front()->selectedImage());
    // The normal image is changed first, and if that fails the pressed one keeps its picture, so
    // the two do not drift apart.
    if (!normal || !selected || !normal->setPicture(picture)) return false;
    selected->setPicture(picture);
    // The pressed image now shows the same picture, so the tint has to tell them apart, even on a
    // button made with two pictures.
    selected->setColor(kPressedTint);
    // The new picture may have another size, and the item has to follow it.
    items.front()->setSize(normal->size());
    return true;
}

void Game_QX_Tools::addSpriteFrame(std::string_view sheet) {
    Pictures::preload(sheet);
}

void Game_QX_Tools::removeSpriteFrameCache(std::string_view name, bool isSheet) {
    // Cut at the first dot, so "fish.plist" and "fish.png" both give "fish"; a name without a dot
    // is taken whole.
    const std::string base(name.substr(0, name.find('.')));
    if (isSheet) Pictures::unload(base + ".plist");
    for (const std::string& picture : {base + ".png", base + ".jpg"}) {
        if (Pictures::find(picture)) Pictures::unload(picture);
    }
}

bool Game_QX_Tools::checkDefaultTexture(const Sprite* sprite) {
    return !sprite->picture();
}

const Animation* Game_QX_Tools::GetAnimationByName(std::string_view name) {
    // Without a slash the search gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return Pictures::animation(name.substr(name.find_last_of("/\\") + 1));
}

void Game_QX_Tools::SetDisplayFrame(Sprite* sprite, const Animation* animation, bool first) {
    // Null is accepted, so a result of GetAnimationByName() can be passed straight on; the sprite
    // then keeps its picture.
    if (!animation || animation->frames.empty()) return;
    sprite->setPicture(first ? animation->frames.front() : animation->frames.back());
}

Label* Game_QX_Tools::createLabel(std::string_view text, int fontSize, Color color, bool centred) {
    Label* label = Label::create(text, fontSize);
    label->setTextColor(color);
    label->setAlign(centred ? Align::Centre : Align::Left);
    label->setAnchor({centred ? 0.5f : 0, 0.5f});
    return label;
}

void Game_QX_Tools::NodeAlign(Node* parent, const std::vector<Node*>& nodes, Point point, bool centred, float gap) {
    // Starts at minus one gap because the loop adds a gap after every node, including the last.
    // Widths of 40 and 60 with a gap of 10 give -10 + 50 + 70 = 110.
    float total = -gap;
    for (const Node* node : nodes) total += scaledWidth(node) + gap;

    const float anchorX = centred ? 0.5f : 0;
    float left = point.x - total * anchorX;
    for (Node* node : nodes) {
        node->setAnchor({anchorX, 0.5f});
        // The x has to match the anchor, which is the node's middle in a centred row and its left
        // edge otherwise. With the widths above, centred on 200, the row starts at 145 and the
        // nodes stand at 165 and 225.
        node->setPosition({left + scaledWidth(node) * anchorX, point.y});
        if (!node->parent()) parent->addChild(node);
        left += scaledWidth(node) + gap;
    }
}

void Game_QX_Tools::NodeAlign(Node* parent, std::string_view firstPicture, std::string_view secondPicture, Point point,
                              bool centred, float gap) {
    NodeAlign(parent, {Sprite::create(firstPicture), Sprite::create(secondPicture)}, point, centred, gap);
}

bool Game_QX_Tools::ScreenShoot(const std::string& fileName) {
    if (!runningScene()) return false;
    RenderTexture* picture = RenderTexture::create(kDesignSize.width, kDesignSize.height);
    picture->drawNode(runningScene());
    return picture->bitmap().savePng(Files::writableFolder() + fileName);
}
