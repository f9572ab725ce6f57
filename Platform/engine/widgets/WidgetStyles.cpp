// Styles and repetitions: what keeps a layout file short.
#include <algorithm>

#include "engine/storage/Json.h"
#include "engine/storage/JsonValues.h"
#include "engine/widgets/WidgetReader.h"

namespace engine {
namespace {

constexpr int kDeepest = 32;
constexpr int kMostRepeats = 1000;

const Json::Value& kit() {
    static const auto* styles = new Json::Value(readJsonContent("Kit.json").value_or(Json::Value()));
    return *styles;
}

// Calls the function for every string in a value.
template <typename Function>
void forEachText(Json::Value& value, const Function& function) {
    if (value.isString()) return function(value);
    for (Json::Value& inner : value) forEachText(inner, function);
}

// A text that is only "{key}" takes the value itself, so that numbers and lists can be filled in too.
void fillIn(Json::Value& description, const Json::Value& values) {
    forEachText(description, [&values](Json::Value& value) {
        std::string text = value.asString();
        if (text.find('{') == std::string::npos) return;
        for (const std::string& key : values.getMemberNames()) {
            const std::string mark = "{" + key + "}";
            if (text == mark) return void(value = values[key]);
            for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += values[key].asString().size()) {
                text.replace(at, mark.size(), values[key].asString());
            }
        }
        value = text;
    });
}

class Expander {
public:
    explicit Expander(const Json::Value& ownStyles) : m_ownStyles(ownStyles) {}

    Json::Value expand(const Json::Value& description, int depth) const {
        Json::Value merged = withStyle(description, depth);
        if (!merged.isMember("children")) return merged;
        Json::Value children;
        merged.removeMember("children", &children);
        forEachText(children, [&merged](Json::Value& value) {
            const std::string text = value.asString();
            if (text.size() > 1 && text[0] == '$' && std::isalpha(text[1]))
                value = std::as_const(merged)[text.substr(1)];
        });
        merged["children"] = expandAll(children, depth + 1);
        return merged;
    }

    Json::Value expandAll(const Json::Value& descriptions, int depth) const {
        Json::Value expanded = Json::arrayValue;
        for (const Json::Value& description : descriptions) {
            if (!description.isMember("repeat") && !description.isMember("each")) {
                expanded.append(expand(description, depth));
                continue;
            }
            const int count = description.get("repeat", description["each"].size()).asInt();
            for (int i = 0; i < std::min(count, kMostRepeats); ++i)
                expanded.append(expand(repetition(description, i), depth));
        }
        return expanded;
    }

private:
    static Json::Value repetition(Json::Value description, int index) {
        Json::Value each;
        description.removeMember("each", &each);
        Json::Value values = each.get(index, Json::objectValue);
        values["i"] = description.get("from", 0).asInt() + index;
        fillIn(description, values);

        const int columns = description["columns"].asInt();
        const Point steps = columns > 0 ? Point(index % columns, index / columns) : Point(index, index);
        const Point start = toPoint(description["at"]), step = toPoint(description["step"]);
        description["at"] = Json::arrayValue;
        description["at"].append(start.x + step.x * steps.x);
        description["at"].append(start.y + step.y * steps.y);
        return description;
    }

    Json::Value withStyle(const Json::Value& description, int depth) const {
        if (depth > kDeepest) Json::throwRuntimeError("styles or widgets are nested without end");
        const std::string name = description["style"].asString();
        if (name.empty()) return description;
        const Json::Value& style = m_ownStyles.isMember(name) ? m_ownStyles[name] : kit()[name];
        if (!style.isObject()) Json::throwRuntimeError("unknown style " + name);

        Json::Value merged = withStyle(style, depth + 1);
        for (auto member = description.begin(); member != description.end(); ++member) {
            if (member.name() == "children") {
                for (const Json::Value& child : *member) merged["children"].append(child);
            } else if (!member->isNull()) {
                merged[member.name()] = *member;
            }
        }
        return merged;
    }

    const Json::Value& m_ownStyles;
};

}  // namespace

Json::Value expandDescription(const Json::Value& description, const Json::Value& ownStyles) {
    return Expander(ownStyles).expand(description, 0);
}

Json::Value expandDescriptions(const Json::Value& descriptions, const Json::Value& ownStyles) {
    return Expander(ownStyles).expandAll(descriptions, 0);
}

}  // namespace engine
