// The activity hub: a button for each activity that runs now, and the chosen activity's page beside them.
#pragma once

#include <cstdint>
#include <vector>

#include "activity/hub/ActivityIndex.h"
#include "foundation/dialog/DialogBase.h"
#include "foundation/dialog/PicturesAhead.h"

class HolidayActive_QX_Layer : public DialogBase {
public:
    // Opens on that activity, or on the first of the list.
    explicit HolidayActive_QX_Layer(int showIndex = kNoActivity) : m_showIndex(showIndex) {}

    // Reads its layouts ahead, its own and that of the page it opens on by default, so that the frame that opens it
    // only builds them: for a screen that opens it by itself a few seconds in. Each open activity's period begins
    // then, if it has not, and is saved.
    static void digestAhead();
    // Later, in other such frames, it looks up what building it would look up for the first time, the pictures' sheet
    // indexes and the measures of its labels' letters: its own, then its first page's.
    static void lookUpAhead();
    static void lookUpPageAhead();
    // Has the worker decode, after that, what its own layout and its buttons draw, and in a later frame what that
    // page's draws, so that it shows as soon as it has loaded them; the screen lets them go if it never opens it.
    static void decodeAhead(PicturesAhead& ahead);
    static void decodePageAhead(PicturesAhead& ahead);

    void QX_SetShowDex(int index) { m_showIndex = index; }

    // Marks an activity's button and shows its page.
    void ClickBtnInfo(int index);

    // Locks the hub's own buttons while a wheel spins.
    void IsBtnClick(bool usable);

    void ToTaskFinish() { removeFromParent(); }

    void onEnter() override;
    void onExit() override;

private:
    void initBtnInfo();
    engine::Widget* buttonOf(int index) const;
    void UpdateHolidayActive_QX_Layer(int index);
    void onUpdateHolidayHint();
    void onUpdateHolidayActive();
    void markChosen(int index);
    void QX_checkDay();
    bool pageIsBusy() const;
    void decodePagesAhead();
    void forgetAheadWhileCovered();

    int m_showIndex;
    std::vector<int> m_listed;     // The open activities, in the order of their buttons.
    int64_t m_shownDay = 0;        // A server time on the day that the list shows.
    PicturesAhead m_pagesAhead;    // The other pages' pictures, while it stands.
    size_t m_pagesAskedAhead = 0;  // Of the list, counted from the page after the one shown.
    PicturesAhead m_storeAhead;    // The store's, while a page shown whose buttons open it stands.
    int m_storePartsAskedAhead = 0;
    bool m_covered = false;        // By another dialog, shown over it.
};
