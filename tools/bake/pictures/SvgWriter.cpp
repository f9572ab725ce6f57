/*
 * Copies an element of a parsed drawing out as text and fills the templates in it on the way. Each
 * reference it meets gets an id prefixed by its scope and joins a queue, which is worked off after
 * the element itself; a definition written from the queue may add more. An id in `m_written` isn't
 * written from the queue again, which also ends circular references. The first error is kept in
 * the caller's string and ends the loops that might otherwise go on.
 */
#include "bake/pictures/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace bake {

namespace {

// Far more than any drawing needs: only a template that uses itself gets there.
constexpr size_t kMostParameterSets = 5000;

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The transform of a part that moves with the time t, about its own origin; empty for the others.
std::string motionOf(pugi::xml_node node, const Parameters& parameters, std::string& error) {
    // The attribute holds amplitudes, and then a phase and the beats in a cycle, which may be left out.
    const auto swings = [&](pugi::xml_attribute attribute, size_t count) {
        std::istringstream in(fillTemplate(attribute.value(), parameters, error));
        std::vector<double> values(count);
        // Reading past the end of the text leaves these unchanged, so both defaults hold for "10"
        // alone.
        double phase = 0, beats = 1;
        for (double& value : values) in >> value;
        in >> phase >> beats;
        // "10 0.25" gives 10 at t = 0, where the sine is 1, and -10 at t = 0.5. With a whole
        // number of beats, t = 1 matches t = 0.
        for (double& value : values) value *= std::sin(2 * std::numbers::pi * (timeOf(parameters) * beats + phase));
        return values;
    };
    std::string motion;
    if (const auto swing = node.attribute("data-swing")) motion += " rotate(" + numberText(swings(swing, 1)[0]) + ')';
    if (const auto pulse = node.attribute("data-pulse")) {
        const std::vector<double> change = swings(pulse, 2);
        motion += " scale(" + numberText(1 + change[0]) + ' ' + numberText(1 + change[1]) + ')';
    }
    return motion;
}

}  // namespace

SvgWriter::SvgWriter(const Drawings& drawings, Parameters parameters, std::string& error)
    : m_drawings(drawings), m_parameterSets{std::move(parameters)}, m_error(error) {}

std::string SvgWriter::write(const Drawing& drawing, pugi::xml_node element, const std::string& filter) {
    const Scope scope{&drawing, 0};
    const std::string_view tag = element.name();
    m_out = filter.empty() ? "<g>" : "<g filter=\"url(#" + refer("#" + filter, scope) + ")\">";
    // A symbol isn't rendered where it stands, so it is written as a plain group.
    writeElement(element, tag == "svg" || tag == "symbol" ? "g" : tag, scope, parametersOf(scope));
    m_out += "</g>";
    writeDefinitions();
    return std::move(m_out);
}

void SvgWriter::writeDefinitions() {
    m_out += "<defs>";
    // Writing a definition can append to the queue while `scope` and `id` refer to its front. A
    // deque keeps such references valid, and the front is popped only afterwards.
    for (; !m_needed.empty() && m_error.empty(); m_needed.pop_front()) {
        const auto& [scope, id] = m_needed.front();
        if (m_written.contains(outputId(scope, id))) continue;
        const auto found = scope.drawing->elements.find(id);
        if (!scope.drawing->fault.empty()) {
            fail(*scope.drawing, scope.drawing->fault);
        } else if (found == scope.drawing->elements.end()) {
            fail(*scope.drawing, "nothing has the id \"" + id + "\"");
        } else {
            writeElement(found->second, found->second.name(), scope, parametersOf(scope));
        }
    }
    // Comes after the definitions, since writing them can still number new scopes. A drawing seen
    // with several parameter sets gives its styles once.
    std::set<const Drawing*> styled;
    for (const auto& [scope, number] : m_scopeNumbers) {
        if (!styled.insert(scope.drawing).second) continue;
        const pugi::xml_node root = scope.drawing->document.document_element();
        for (pugi::xml_node style : {root.child("style"), root.child("defs").child("style")}) {
            if (style) m_out += "<style>" + escapeXml(style.text().get()) + "</style>";
        }
    }
    m_out += "</defs>";
}

void SvgWriter::writeNode(pugi::xml_node node, const Scope& scope, const Parameters& parameters) {
    const std::string_view tag = node.name();
    if (node.type() != pugi::node_element) {
        m_out += escapeXml(fillTemplate(node.value(), parameters, m_error));
    } else if (tag == "repeat") {
        writeRepeat(node, scope, parameters);
    } else if (tag != "defs" && tag != "symbol" && tag != "defaults" && tag != "style" && tag != "xi:include") {
        // "0" and empty text leave the element out: with n = 2, "{n > 2}" gives 0. Definitions
        // written from the queue don't pass through here, so their own `if` has no effect.
        const pugi::xml_attribute condition = node.attribute("if");
        const std::string wanted = condition ? fillTemplate(condition.value(), parameters, m_error) : "1";
        if (wanted != "0" && !wanted.empty()) writeElement(node, tag, scope, parameters);
    }
}

void SvgWriter::writeElement(pugi::xml_node node, std::string_view tag, const Scope& scope,
                             const Parameters& parameters) {
    const std::string motion = motionOf(node, parameters, m_error);
    (m_out += '<') += tag;
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (motion.empty() || attribute != node.attribute("transform"))
            writeAttribute(attribute, node, scope, parameters);
    }
    // The element's own transform comes first, so the motion acts inside it, about the element's
    // origin. XML allows an attribute only once, hence the one skipped above.
    if (!motion.empty()) {
        m_out += " transform=\"" +
                 trimmed(fillTemplate(node.attribute("transform").value(), parameters, m_error) + motion) + '"';
    }
    m_out += '>';
    for (pugi::xml_node child : node.children()) writeNode(child, scope, parameters);
    ((m_out += "</") += tag) += '>';
}

void SvgWriter::writeAttribute(pugi::xml_attribute attribute, pugi::xml_node node, const Scope& scope,
                               const Parameters& parameters) {
    std::string_view name = attribute.name();
    if (name == "xlink:href") name = "href";
    if (name == "with" || name == "if" || name.starts_with("xmlns")) return;
    std::string value = fillTemplate(attribute.value(), parameters, m_error);
    if (name == "id") {
        value = outputId(scope, value);
        m_written.insert(value);
    } else if (name == "href") {
        // `with` is filled from the parameters in force here and then chooses the parameter set in
        // which the target is seen.
        const std::string assignments = fillTemplate(node.attribute("with").value(), parameters, m_error);
        value = '#' + refer(value, withParameters(scope, assignments));
    } else {
        // In scope 0, "url(#glow)" becomes "url(#s0-glow)". The search goes on from the new text,
        // so a value can hold several references.
        for (size_t at = value.find("url("); at != value.npos; at = value.find("url(", at)) {
            at += std::string_view("url(").size();
            const size_t length = value.find(')', at) - at;
            value.replace(at, length, '#' + refer(value.substr(at, length), scope));
        }
    }
    ((((m_out += ' ') += name) += "=\"") += escapeXml(value)) += '"';
}

void SvgWriter::writeRepeat(pugi::xml_node node, const Scope& scope, Parameters parameters) {
    const int count = std::atoi(fillTemplate(node.attribute("count").as_string("1"), parameters, m_error).c_str());
    for (int i = 0; i < count && m_error.empty(); ++i) {
        parameters[node.attribute("index").as_string("i")] = std::to_string(i);
        for (pugi::xml_attribute local : node.attributes()) {
            const std::string_view name = local.name();
            if (name == "count" || name == "index") continue;
            // A local can use the ones before it, and its value lasts into the next round: from x
            // = 5, "{x + 10}" as x gives 15, 25, 35. The caller's parameters stay as they were,
            // since this is a copy.
            parameters[local.name()] = fillTemplate(local.value(), parameters, m_error);
        }
        for (pugi::xml_node child : node.children()) writeNode(child, scope, parameters);
    }
}

std::string SvgWriter::refer(std::string_view target, Scope from) {
    const size_t mark = target.find('#');
    // "fins.svg#tail" names a file and an id. "#tail" has an empty file and is looked for in this
    // drawing first.
    const std::string_view file = target.substr(0, mark), id = mark == target.npos ? "" : target.substr(mark + 1);
    const Drawing* owner = from.drawing;
    if (!file.empty()) {
        owner = m_drawings.find(file, from.drawing->path);
        if (!owner) fail(*from.drawing, "no drawing \"" + std::string(file) + "\"");
    } else if (!owner->elements.contains(id) && !m_written.contains(outputId(from, id))) {
        owner = m_drawings.findDefinition(id, owner);
    }
    // Only the drawing changes, so a definition sees the parameters of whatever refers to it. With
    // no owner the reference is queued all the same, and writeDefinitions reports it unless an
    // error is already kept.
    if (owner) from.drawing = owner;
    m_needed.push_back({from, std::string(id)});
    return outputId(from, id);
}

std::string SvgWriter::outputId(const Scope& scope, std::string_view id) {
    // A scope keeps its first number. One id under two parameter sets thus gives two definitions,
    // such as s0-fin and s1-fin.
    const size_t number = m_scopeNumbers.emplace(scope, m_scopeNumbers.size()).first->second;
    return 's' + std::to_string(number) + '-' + std::string(id);
}

SvgWriter::Scope SvgWriter::withParameters(Scope scope, const std::string& assignments) {
    if (assignments.empty()) return scope;
    Parameters parameters = m_parameterSets[scope.parameterSet];
    // The added semicolon lets a last assignment without a value, as in "a=", count as empty text.
    std::istringstream in(assignments + ';');
    for (std::string name, value; std::getline(in, name, '=') && std::getline(in, value, ';');) {
        parameters[trimmed(name)] = trimmed(value);
    }
    // An equal set is used again, so a definition that refers to itself with the same values ends
    // at `m_written`. One whose values keep changing adds sets until the limit below.
    scope.parameterSet = std::ranges::find(m_parameterSets, parameters) - m_parameterSets.begin();
    if (scope.parameterSet == m_parameterSets.size()) m_parameterSets.push_back(std::move(parameters));
    if (m_parameterSets.size() > kMostParameterSets) fail(*scope.drawing, "a template uses itself");
    return scope;
}

Parameters SvgWriter::parametersOf(const Scope& scope) const {
    Parameters parameters = m_parameterSets[scope.parameterSet];
    // insert keeps the entries that exist, so defaults only fill gaps. They stay out of the stored
    // set because other drawings may share it.
    parameters.insert(scope.drawing->defaults.begin(), scope.drawing->defaults.end());
    return parameters;
}

void SvgWriter::fail(const Drawing& drawing, const std::string& what) {
    if (m_error.empty()) m_error = drawing.name + ": " + what;
}

}  // namespace bake
