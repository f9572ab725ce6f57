// Turns the descriptions of layout files into widgets. Both steps throw Json::Exception on a malformed description.
#pragma once

#include <json/json.h>

#include "engine/render/TextStyle.h"
#include "engine/scene/Node.h"

namespace engine {

// Fills in styles (the file's own, else the kit's) and repetitions, throughout a description.
Json::Value expandDescription(const Json::Value& description, const Json::Value& ownStyles = {});
// The same for a list, in which one entry may stand for many.
Json::Value expandDescriptions(const Json::Value& descriptions, const Json::Value& ownStyles = {});

// These take expanded descriptions.
Node* buildNode(const Json::Value& description);
void describePanel(class Panel& panel, const Json::Value& description);
TextStyle readTextStyle(const Json::Value& description);

}  // namespace engine
