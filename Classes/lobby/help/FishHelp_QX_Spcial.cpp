/*
 * Fills the scrolling list of special fish. Each row gets its picture, pictures too large for
 * their slot are shrunk, and rows that do not apply are hidden before the rest are stacked. That
 * order matters, because stacking takes both the rows and the inner height from what is visible at
 * that moment.
 */
#include "lobby/help/FishHelp_QX_Spcial.h"

#include <algorithm>

#include "engine/Engine.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/FileString.h"
#include "foundation/text/Format.h"

using namespace engine;

namespace {

struct Entry {
    int index;
    std::string_view picture;
    float scale;
};
// The scale is an upper bound: AddSpcialIcon lowers it for a picture that would exceed
// kLargestPicture.
constexpr std::array<Entry, 6> kEntries{{{1, "task_frame_6_01.png", 0.4f},
                                         {2, "task_10_01.png", 0.5f},
                                         {3, "task_15_01.png", 1},
                                         {4, "task_16_01.png", 1},
                                         {5, "task_frame_17_01.png", 1},
                                         {6, "task_frame_18_01.png", 1}}};
constexpr int kLastEntry = 7;
constexpr int kPrizeFishChannel = 107;
constexpr float kLargestPicture = 110;
constexpr float kGap = 8;

std::string entryName(int index) {
    return formatText("Image_34_0_%d", index);
}

// The rows that show, one under the other from the top, in the order in which they stand.
void stackShown(ScrollView* view) {
    std::vector<Widget*> rows;
    for (Widget* row : view->content()->childrenOfType<Widget>()) {
        if (row->isVisible()) rows.push_back(row);
    }
    // y grows upwards, so the greatest y is the top row.
    std::ranges::sort(rows, std::greater{}, [](const Widget* row) { return row->position().y; });
    // The negative start cancels the gap that the loop adds once too often: three rows of 100 give
    // -8 + 3 * 108 = 316.
    float height = -kGap;
    for (const Widget* row : rows) height += row->boundingBox().height + kGap;
    view->setInnerSize({view->size().width, height});
    float top = view->innerSize().height;
    for (Widget* row : rows) {
        const Rect box = row->boundingBox();
        // Shifting by the difference between the tops works whatever the row's anchor is.
        row->setPosition(row->position() + Point{0, top - box.top()});
        top -= box.height + kGap;
    }
}

}  // namespace

void FishHelp_QX_Spcial::AddSpcialIcon() {
    auto* view = widget<ScrollView>("ScrollView_33");
    for (const Entry& entry : kEntries) {
        auto* image = view->get(entryName(entry.index))->get<Image>("Image_35");
        image->setPicture(entry.picture);
        image->setScale(entry.scale);
    }
    // Whatever the picture, it stays on its slot.
    for (Widget* row : view->content()->childrenOfType<Widget>()) {
        auto* image = row->get<Image>("Image_35");
        const Size size = image->size();
        // A 400 x 200 picture has the limit 110 / 400 = 0.275, so a scale of 0.4 drops to that.
        // The 1.0f keeps an image without a size from dividing by zero.
        image->setScale(std::min(image->scale(), kLargestPicture / std::max({size.width, size.height, 1.0f})));
    }
    view->get<Widget>(entryName(1))->setShown(false);
    const bool prizeFish =
        Server_QX_Config::sharedCfg()->bRaffle_KeVa && FileString::getChannelByFile() == kPrizeFishChannel;
    // This row has no entry in kEntries and keeps its layout's picture; it needs both the config
    // switch and the channel.
    view->get<Widget>(entryName(kLastEntry))->setShown(prizeFish);
    stackShown(view);
}
