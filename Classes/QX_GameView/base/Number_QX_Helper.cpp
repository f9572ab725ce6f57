/*
 * Builds labels by mapping consecutive characters onto the cells of a strip picture, whose width
 * sets the cell width.
 */
#include "QX_GameView/base/Number_QX_Helper.h"

#include <numeric>

#include "engine/widgets/DigitLabel.h"

using namespace engine;

namespace {

constexpr int kCheapWorth = 10;
constexpr float kCheapScale = 0.6f;

}  // namespace

DigitLabel* Number_QX_Helper::createNumberLabel(std::string_view text, std::string_view strip, char first, int cells) {
    std::string characters(cells, first);
    std::iota(characters.begin(), characters.end(), first);
    const Picture* picture = Pictures::find(strip);
    // The default arguments give the characters 0 to 9, and a strip 200 wide then has cells 20
    // wide. A missing picture gives a width of 0. `cells` must be above 0.
    return DigitLabel::create(text, strip, picture ? picture->size().width / cells : 0, characters);
}

DigitLabel* Number_QX_Helper::createNumberLabel(int64_t number, std::string_view strip) {
    return createNumberLabel(std::to_string(number), strip);
}

DigitLabel* Number_QX_Helper::createFishScore(std::string_view text, int worth, bool doubled) {
    DigitLabel* label = createNumberLabel(text, doubled ? "ScoreNumDouble.png" : "ScoreNumNormal.png");
    if (worth <= kCheapWorth) label->setScale(kCheapScale);
    return label;
}
