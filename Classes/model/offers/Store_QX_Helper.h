// The store's bags, from StoreInfo.ini, and which of them can be bought now. Each kind comes back on sale by a period
// of its own. The periods follow the server time; only the pages' hints follow the device clock.
#pragma once

#include <array>

#include "model/save/SavedModel.h"

struct StoreBag {
    std::array<int32_t, 3> prizeTypes{};  // Goods ids, as listed in StoreInfo.ini.
    std::array<int32_t, 3> prizeCounts{};
    int32_t price = 0;
};

struct StoreBagTable {
    std::array<StoreBag, 6> bags;
    std::string date;  // The weeks are counted from this day.
};

struct PropBagTable {
    std::array<StoreBag, 5> bags;
};

// Other is a bag that this model does not track.
enum class BagKind { Vip, Fruition, DayAndNight, Limited, Prop, Other = 9 };

enum class StorePage { Vip, Fruition, Prop, Limited };

class Store_QX_Helper : public SavedModel {
public:
    static constexpr int kDayBag = 0;
    static constexpr int kNightBag = 1;
    static constexpr int kLimitedBagCount = 6;

    // The VIP level and the medal level that each bag asks for.
    static constexpr std::array<int, 6> kVipBagLevels{1, 3, 5, 7, 9, 10};
    static constexpr std::array<int, 6> kFruitionBagLevels{2, 5, 8, 12, 15, 16};

    static Store_QX_Helper* share();
    Store_QX_Helper();

    void loadCfg();
    void loadPropInfoCfg();

    // Each puts its bags back on sale if their period has turned, and says whether it has.
    bool Initialize(BagKind weeklyKind);
    bool InitializeLimitStore();  // Every second day. Includes the day and night bags.
    bool InitializeDayAndNightBag();
    bool InitializePropStore();  // Daily.

    void BuyBagById(BagKind kind, int index);

    const StoreBagTable& getVIPBagInfo() const { return m_vip.table; }
    const StoreBagTable& getFruitionBagInfo() const { return m_fruition.table; }
    const PropBagTable& getPropBagInfo() const { return m_propTable; }

    bool getIsOpenStore(BagKind) const { return true; }
    bool getCanBuyVIPBagByTime(int index) const;
    bool getCanBuyFruitionBagByTime(int index) const;
    static bool getCanBuyVIPBagByLevel(int index);
    static bool getCanBuyFruitionBagByLevel(int index);
    bool getCanBuyPropBag(int index) const;
    int getPropLevel(int index) const;

    // The limited bags are unlocked one by one, each by buying the one before.
    bool getCanBuyUpdateBag(int index) const;
    int getUpdateBagCount() const { return m_iUpdateBagCount; }

    // The hours in which the day bag and the night bag are handed out.
    void getDayBagTime(int& start, int& end) const;
    void getNightBagTime(int& start, int& end) const;
    bool getCanBuyDayAndNightBag(int which) const;
    bool getIsShowLimitHint() const;

    bool getIOSSwitch() const { return m_iosSwitch; }

    // A page's hint shows until the page has been opened that day.
    bool getIsShowStoreHint(StorePage page) const;
    void setShowStoreHint(StorePage page);

    // The time until the page's bags are renewed. Without server time the four numbers stay as they are.
    void getStoreCountDown(StorePage page, int& days, int& hours, int& minutes, int& seconds) const;

private:
    enum class Window { NotYet, Night, Day, Neither };

    struct Hours {
        int start = 0;
        int end = 0;
    };

    struct WeeklyBags {
        StoreBagTable table;
        std::array<bool, 6> onSale{};
        int64_t renewTime = 0;
    };

    void describe(SaveFields& f) override;
    Window windowAt(int hour) const;

    WeeklyBags m_vip;
    WeeklyBags m_fruition;

    std::array<bool, kLimitedBagCount> m_limitedOnSale{};
    int32_t m_iUpdateBagCount = 1;
    int64_t m_lDateInfo_Limit = 0;

    Hours m_dayHours;
    Hours m_nightHours;
    Window m_window = Window::NotYet;
    std::array<bool, 2> m_dayAndNightOnSale{};
    int64_t m_lDateInfo_DayAndNight = 0;

    PropBagTable m_propTable;
    std::array<bool, 5> m_propOnSale{};
    std::array<int32_t, 5> m_iPropBagLevel{};
    int64_t m_lDateInfo_Prop = 0;

    std::array<int64_t, 3> m_hintTimes{};  // By page.
    bool m_iosSwitch = false;
};
