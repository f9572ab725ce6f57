// The {braces} of manifests and drawings: a parameter's name, or a small expression over parameters.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bake {

using Parameters = std::map<std::string, std::string, std::less<>>;

// Replaces each {expression} with its value. The first fault is left in `error`, unless that already holds one.
std::string fillTemplate(std::string_view text, const Parameters& parameters, std::string& error);

// The parameter t, which runs from 0 to 1 over a sequence of frames; 0 outside one.
double timeOf(const Parameters& parameters);

// A number as templates write it: at most three decimals, and none that are not needed.
std::string numberText(double value);

std::string escapeXml(std::string_view text);

}  // namespace bake
