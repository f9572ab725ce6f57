/*
 * Offers five fixed gift bags from a table built at compile time, with one saved flag for each
 * that says whether it is still on sale. buyNewGift only clears and saves the flag; it hands out
 * neither coins nor props, so that is left to the caller.
 */
#include "model/offers/NewGiftPayHelper.h"

#include "model/common/Tables.h"

namespace {

// Every bag holds a torpedo, two kinds of submarine and the same number of charges of three skills.
constexpr NewGiftInfo gift(int price, int coins, PropType torpedo, PropType submarine, int submarines, int charges) {
    // Takes the enum value right after the given submarine, so the submarine values must stay
    // consecutive in PropType.
    const auto betterSubmarine = static_cast<PropType>(submarine + 1);
    return {price,
            coins,
            {torpedo, submarine, betterSubmarine, Prop_Skill3, Prop_Skill1, Prop_Skill4},
            {1, submarines, 1, charges, charges, charges}};
}

constexpr std::array<NewGiftInfo, NewGiftPayHelper::kGiftCount> kGifts{
    gift(30, 600000, Prop_BoxBomb1, Prop_Submarine0, 1, 10),
    gift(68, 1500000, Prop_BoxBomb2, Prop_Submarine0, 1, 15),
    gift(128, 3000000, Prop_BoxBomb3, Prop_Submarine1, 1, 20),
    gift(268, 6000000, Prop_BoxBomb3, Prop_Submarine1, 2, 30),
    gift(588, 15000000, Prop_BoxBomb3, Prop_Submarine1, 3, 50),
};

}  // namespace

NewGiftPayHelper* NewGiftPayHelper::share() {
    static auto* instance = new NewGiftPayHelper;
    return instance;
}

NewGiftPayHelper::NewGiftPayHelper() : SavedModel("NewGiftInfo.dat") {
    keepChecked();
    // The array has no initial values of its own, so it is filled before load() can put saved
    // flags over it.
    m_onSale.fill(true);
    load();
}

void NewGiftPayHelper::describe(SaveFields& f) {
    f.wholeArray(m_onSale);
}

NewGiftInfo NewGiftPayHelper::getNewGiftInfo(int index) {
    return rowOrFirst(kGifts, index);
}

bool NewGiftPayHelper::getCanBuyNewGift(int index) const {
    return rowOrZero(m_onSale, index);
}

void NewGiftPayHelper::buyNewGift(int index) {
    if (!hasRow(m_onSale, index)) return;
    m_onSale[index] = false;
    save();
}

int NewGiftPayHelper::getNewGiftCount() const {
    return static_cast<int>(std::ranges::count(m_onSale, true));
}

// 0 can mean the first bag or none at all; getNewGiftCount tells the two apart.
int NewGiftPayHelper::getFisrstNewGift() const {
    const auto first = std::ranges::find(m_onSale, true);
    return first == m_onSale.end() ? 0 : static_cast<int>(first - m_onSale.begin());
}
