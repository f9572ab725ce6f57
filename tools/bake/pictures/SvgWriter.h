// Writes one element of a drawing as self-contained SVG: templates filled, loops unrolled, and exactly the definitions
// it uses gathered from its own and the shared files. So a picture's hash changes only when its looks may have.
#pragma once

#include <deque>
#include <set>

#include "bake/pictures/Drawings.h"

namespace bake {

class SvgWriter {
public:
    SvgWriter(const Drawings& drawings, Parameters parameters, std::string& error);

    // The content of an <svg> element that shows `element`, through the filter with this id unless that is empty.
    std::string write(const Drawing& drawing, pugi::xml_node element, const std::string& filter);

private:
    // A file's definitions as seen with one set of parameters. Each has ids of its own in the output.
    struct Scope {
        const Drawing* drawing;
        size_t parameterSet;
        auto operator<=>(const Scope&) const = default;
    };
    struct Reference {
        Scope scope;
        std::string id;
    };

    void writeNode(pugi::xml_node node, const Scope& scope, const Parameters& parameters);
    void writeElement(pugi::xml_node node, std::string_view tag, const Scope& scope, const Parameters& parameters);
    void writeAttribute(pugi::xml_attribute attribute, pugi::xml_node node, const Scope& scope,
                        const Parameters& parameters);
    void writeRepeat(pugi::xml_node node, const Scope& scope, Parameters parameters);
    void writeDefinitions();

    // Notes that a definition is needed, and gives its id in the output.
    std::string refer(std::string_view target, Scope from);
    std::string outputId(const Scope& scope, std::string_view id);
    Scope withParameters(Scope scope, const std::string& assignments);
    Parameters parametersOf(const Scope& scope) const;
    void fail(const Drawing& drawing, const std::string& what);

    const Drawings& m_drawings;
    std::vector<Parameters> m_parameterSets;
    std::string& m_error;
    std::string m_out;
    std::map<Scope, size_t> m_scopeNumbers;
    std::deque<Reference> m_needed;
    std::set<std::string> m_written;
};

}  // namespace bake
