// A tree of widgets read from a layout file (docs/content.md), with the file's named animations.
#pragma once

#include <map>

#include "engine/render/TextStyle.h"
#include "engine/widgets/Panel.h"

namespace engine {

struct LayoutFile;

class Layout : public Panel {
public:
    // Null, after a report, when the file is missing or broken.
    static Layout* load(std::string_view file);
    // Reads and digests the file now, unless that is done already, so that its first load() only builds it: for a
    // screen that knows ahead which dialog it will open. A missing or broken file is reported once, here.
    static void digest(std::string_view file);
    // Digests it, then looks up now what building it looks up the first time it is met, the indexes of its
    // pictures' sheets, the measures of its labels' letters and its skeletons' files, so that building it makes only
    // its widgets.
    static void lookUpAhead(std::string_view file);
    // A new widget in one of the kit's styles, such as "button.green"; never null.
    template <typename T = Widget>
    static T* styled(std::string_view style) {
        T* widget = dynamic_cast<T*>(buildStyle(style));
        return widget ? widget : make<T>();
    }
    // The text style of one of the kit's label styles.
    static TextStyle textStyle(std::string_view style);

    // A new widget from the file's "templates": a cell or a row that the code repeats. Never null.
    template <typename T = Widget>
    T* instantiate(std::string_view name) const {
        T* widget = dynamic_cast<T*>(buildTemplate(name));
        return widget ? widget : make<T>();
    }

    // `onEnd` runs once the animation has played through, even a missing one; not when it is stopped before.
    void playAnimation(std::string_view name, std::function<void()> onEnd = {});
    void stopAnimation(std::string_view name);
    bool hasAnimation(std::string_view name) const;

private:
    static Node* buildStyle(std::string_view style);
    Node* buildTemplate(std::string_view name) const;

    const LayoutFile* m_file = nullptr;
    std::map<const Node*, Point> m_restPositions;  // From which "move" tracks count.
};

}  // namespace engine
