// The store: a column of tabs with their red dots, and the page of the chosen one.
#pragma once

#include "foundation/dialog/DialogBase.h"
#include "foundation/dialog/PicturesAhead.h"

enum class StoreTab { Gold, Limited, Vip, Medal, Prop };

class Store_QX_Dialog : public DialogBase {
public:
    explicit Store_QX_Dialog(StoreTab tab = StoreTab::Gold) : m_tab(tab) {}

    // Has the worker decode what it draws as it opens on its first tab, its dialog's layout with `part` 0 and the
    // coins' page with 1: building each takes the game's thread a few milliseconds, so a frame asks for one.
    static void decodeAhead(PicturesAhead& ahead, int part);
    static constexpr int kPartsAhead = 2;

    void onEnter() override;

private:
    void showBtn(StoreTab tab);
    void updateBtnInfo();
    void decodeTabsAhead(float);

    StoreTab m_tab;
    // At a table, the other tabs' pictures while it stands, a tab a frame from its showing on: the lobby holds them.
    PicturesAhead m_tabsAhead;
    size_t m_tabsAskedAhead = 0;
};
